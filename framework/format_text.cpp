/*
 * Builds a text by walking through a format and replacing its directives with values from a
 * parameter list. FormatStr keeps the index of the next parameter; ParseDirective recognises a
 * directive, ParamText turns the value into text and Pad fills it up to the width. Widths count
 * characters, and a longer value is not cut.
 */
#include "framework/format_text.h"

#include <algorithm>
#include <charconv>
#include <cstddef>

#include "platform/text.h"

namespace {

constexpr int kMaxFieldWidth = 255;

// A parsed directive: where it ends, its kind and width.
struct TDirective {
  std::size_t End = 0;  // index just after the directive's letter
  char Kind = 0;
  bool LeftAlign = false;
  int Width = 0;
};

// Parses the directive that starts with the '%' at pos; Kind stays 0 when
// there is no valid directive.
TDirective ParseDirective(std::string_view f, std::size_t pos) {
  TDirective d;
  std::size_t i = pos + 1;
  if (i < f.size() && f[i] == '-') {
    d.LeftAlign = true;
    ++i;
  }
  int width = 0;
  int digits = 0;
  // Takes at most three digits; a fourth would be read as the directive's letter and make it
  // invalid. A width of 300 is later lowered to 255.
  while (i < f.size() && f[i] >= '0' && f[i] <= '9' && digits < 3) {
    width = width * 10 + (f[i] - '0');
    ++digits;
    ++i;
  }
  if (i >= f.size()) return d;
  const char k = f[i];
  if (k != 's' && k != 'd' && k != 'x' && k != 'c' && k != '#') return d;
  d.Kind = k;
  d.Width = std::min(width, kMaxFieldWidth);
  d.End = i + 1;
  return d;
}

std::string NumberText(long long v, int base) {
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, v, base);
  return std::string(buf, r.ptr);
}

std::string ParamText(char kind, const TFormatParam& p) {
  // A string is used as it is whatever the letter says. After this line the variant can only hold
  // a number, so the get below cannot throw.
  if (const auto* s = std::get_if<std::string>(&p)) return *s;
  const long long v = std::get<long long>(p);
  switch (kind) {
    case 'x':
      return NumberText(v, 16);
    case 'c':
      return v > 0 && v <= 0x10FFFF ? text::EncodeUtf8(static_cast<char32_t>(v)) : std::string();
    default:
      return NumberText(v, 10);
  }
}

std::string Pad(std::string s, int width, bool left) {
  const auto len = static_cast<int>(text::CharCount(s));
  if (len >= width) return s;
  const std::string fill(static_cast<std::size_t>(width - len), ' ');
  return left ? s + fill : fill + s;
}

}  // namespace

std::string FormatStr(std::string_view format, const TFormatParams& params) {
  if (params.empty()) return std::string(format);
  std::string out;
  std::size_t next = 0;
  std::size_t i = 0;
  while (i < format.size()) {
    if (format[i] != '%') {
      out += format[i++];
      continue;
    }
    if (i + 1 < format.size() && format[i + 1] == '%') {
      out += '%';
      i += 2;
      continue;
    }
    const TDirective d = ParseDirective(format, i);
    if (d.Kind == '#') {
      // Parameters count from 0: "%1#%s" prints the second one, and later directives go on from
      // there.
      next = static_cast<std::size_t>(d.Width);
      i = d.End;
    } else if (d.Kind != 0 && next < params.size()) {
      out += Pad(ParamText(d.Kind, params[next++]), d.Width, d.LeftAlign);
      i = d.End;
    } else {
      // Copies only the '%'; the characters after it go through the loop as ordinary text.
      out += format[i++];
    }
  }
  return out;
}
