#include "framework/static_text.h"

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

TParamText::TParamText(const TRect& bounds, std::string_view textIn, TFormatParams params)
    : TStaticText(bounds, textIn), Params(std::move(params)) {}

std::string TParamText::GetText() const { return FormatStr(Text, Params); }
