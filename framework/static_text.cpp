#include "framework/static_text.h"

#include <charconv>
#include <cstddef>

#include "framework/palette.h"
#include "platform/text.h"

namespace {

// A text split into its characters, each one the bytes it is written with.
using TChars = std::vector<std::string_view>;

TChars SplitChars(std::string_view s) {
  TChars chars;
  for (std::size_t pos = 0; pos < s.size();) {
    const std::size_t n = text::CharBytes(s, pos);
    chars.push_back(s.substr(pos, n));
    pos += n;
  }
  return chars;
}

std::string Join(const TChars& chars, std::size_t from, std::size_t to) {
  std::string out;
  for (std::size_t i = from; i < to; ++i) out += chars[i];
  return out;
}

bool IsLineEnd(std::string_view c) { return c == "\r" || c == "\n"; }

// Breaks one line (without its line end) into rows of at most width characters.
void WrapLine(const TChars& chars, std::size_t from, std::size_t to, int width, bool centred,
              std::vector<TTextRow>& rows) {
  const auto w = static_cast<std::size_t>(width);
  auto emit = [&](std::size_t a, std::size_t b) {
    const int indent = centred ? static_cast<int>((w - (b - a)) / 2) : 0;
    rows.push_back({indent, Join(chars, a, b)});
  };
  if (from == to) {
    emit(from, to);
    return;
  }
  std::size_t p = from;
  while (p < to) {
    if (to - p <= w) {
      emit(p, to);
      return;
    }
    // The last blank that still lets the row fit; a blank right after the
    // row's last column counts too.
    std::size_t blank = p;
    for (std::size_t k = p + w; k > p; --k) {
      if (chars[k] == " ") {
        blank = k;
        break;
      }
    }
    if (blank > p) {
      emit(p, blank);
      p = blank + 1;
    } else {
      emit(p, p + w);
      p += w;
    }
  }
}

}  // namespace

std::vector<TTextRow> LayoutStaticText(std::string_view textIn, int width) {
  std::vector<TTextRow> rows;
  if (width <= 0) return rows;
  const TChars chars = SplitChars(textIn);
  std::size_t i = 0;
  while (i < chars.size()) {
    const bool centred = chars[i].size() == 1 && chars[i][0] == kCenterCode;
    if (centred) ++i;
    std::size_t end = i;
    while (end < chars.size() && !IsLineEnd(chars[end])) ++end;
    WrapLine(chars, i, end, width, centred, rows);
    if (end < chars.size()) {
      const bool crlf = chars[end] == "\r" && end + 1 < chars.size() && chars[end + 1] == "\n";
      end += crlf ? 2 : 1;
    }
    i = end;
  }
  return rows;
}

std::vector<std::string> WrapStaticText(std::string_view textIn, int width) {
  std::vector<std::string> out;
  for (TTextRow& row : LayoutStaticText(textIn, width))
    out.push_back(std::string(static_cast<std::size_t>(row.Indent), ' ') + std::move(row.Text));
  return out;
}

TStaticText::TStaticText(const TRect& bounds, std::string_view textIn)
    : TView(bounds), Text(textIn) {}

void TStaticText::Draw() {
  // Only the rows and columns that show are drawn: a text in a huge view
  // costs no more than one that fits the screen.
  const TRect shown = VisibleExtent();
  if (shown.Empty()) return;
  const uint8_t color = MapColor(staticTextColor::Normal);
  const std::vector<TTextRow> rows = LayoutStaticText(GetText(), Size.X);
  const int width = shown.Width();
  for (int y = shown.A.Y; y < shown.B.Y; ++y) {
    TDrawBuffer b;
    b.MoveChar(0, U' ', color, width);
    if (static_cast<std::size_t>(y) < rows.size()) {
      const TTextRow& row = rows[static_cast<std::size_t>(y)];
      if (row.Indent < shown.B.X) b.MoveStr(row.Indent - shown.A.X, row.Text, color);
    }
    WriteLine(shown.A.X, y, width, 1, b);
  }
}

const TPalette* TStaticText::GetPalette() const { return &cpStaticText; }

std::string TStaticText::GetText() const { return Text; }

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
      next = static_cast<std::size_t>(d.Width);
      i = d.End;
    } else if (d.Kind != 0 && next < params.size()) {
      out += Pad(ParamText(d.Kind, params[next++]), d.Width, d.LeftAlign);
      i = d.End;
    } else {
      out += format[i++];
    }
  }
  return out;
}

TParamText::TParamText(const TRect& bounds, std::string_view textIn, TFormatParams params)
    : TStaticText(bounds, textIn), Params(std::move(params)) {}

std::string TParamText::GetText() const { return FormatStr(Text, Params); }
