#include "framework/drivers/terminal_output.h"

#include <algorithm>
#include <cstddef>
#include <cwchar>

#include "platform/text.h"

namespace {
// PC colour number -> curses colour number (black, blue, green, cyan, red,
// magenta, brown, light grey).
constexpr int kPcToCurses[8] = {0, 4, 2, 6, 1, 5, 3, 7};
constexpr int kPcLightGrey = 7;
constexpr int kPcDarkGrey = 8;

TTerminalLook MonochromeLook(int fg, int bg) {
  TTerminalLook look;
  // A light surface (dialogs, menus, the desktop) shows reversed; coloured
  // surfaces on it (buttons, selections) then stand out as normal text.
  look.Reverse = bg == kPcLightGrey;
  look.Dim = fg == kPcDarkGrey;
  look.Bold = fg > kPcDarkGrey;
  return look;
}
}  // namespace

TTerminalLook MapAttribute(uint8_t attr, int colours) {
  const int fg = attr & 0x0F;
  const int bg = (attr >> 4) & 0x07;
  if (colours < 8) return MonochromeLook(fg, bg);
  TTerminalLook look;
  look.Bg = kPcToCurses[bg];
  look.Fg = kPcToCurses[fg & 0x07];
  if (fg >= 8) {
    if (colours >= 16)
      look.Fg += 8;
    else
      look.Bold = true;
  }
  return look;
}

char32_t TerminalChar(char32_t c) {
  constexpr char32_t kPlaceholder = U'?';
  if (text::IsControl(c) || !text::IsScalarValue(c)) return kPlaceholder;
  if (c < 0x7F) return c;
  if (wcwidth(static_cast<wchar_t>(c)) != 1) return kPlaceholder;
  return c;
}

namespace {

// Arrows, box drawing, blocks and geometric shapes: what frames, scroll bars,
// shadows and list markers are made of.
bool IsFieldBorder(char32_t c) {
  return (c >= 0x2190 && c <= 0x21FF) || (c >= 0x2500 && c <= 0x25FF);
}

void LayOutField(const TCell* cells, int n, const TReplacer& replace, std::vector<TCell>& out) {
  std::vector<TCell> field;
  std::size_t firstLonger = std::string::npos;
  for (int i = 0; i < n; ++i) {
    const char32_t c = cells[i].Ch == kRightHalf ? U' ' : cells[i].Ch;
    const char32_t next = i + 1 < n ? cells[i + 1].Ch : U' ';
    const std::u32string r = c == U' ' ? std::u32string(1, c) : replace(c, next);
    if (r.size() > 1 && firstLonger == std::string::npos) firstLonger = field.size();
    for (char32_t ch : r) field.push_back({ch, cells[i].Attr});
  }
  // Runs of blanks after the first longer stand-in give up all but one blank.
  auto excess = static_cast<std::ptrdiff_t>(field.size()) - n;
  for (std::size_t i = firstLonger + 1; excess > 0 && i + 1 < field.size();) {
    if (field[i].Ch == U' ' && field[i + 1].Ch == U' ') {
      field.erase(field.begin() + static_cast<std::ptrdiff_t>(i) + 1);
      --excess;
    } else {
      ++i;
    }
  }
  field.resize(static_cast<std::size_t>(n));
  out.insert(out.end(), field.begin(), field.end());
}

}  // namespace

std::vector<TCell> LaidOutRow(const TCell* row, int width, const TReplacer& replace) {
  std::vector<TCell> out;
  out.reserve(static_cast<std::size_t>(std::max(width, 0)));
  for (int x = 0; x < width;) {
    if (IsFieldBorder(row[x].Ch)) {
      out.push_back(row[x++]);
      continue;
    }
    int end = x + 1;
    while (end < width && !IsFieldBorder(row[end].Ch) && row[end].Attr == row[x].Attr) ++end;
    LayOutField(row + x, end - x, replace, out);
    x = end;
  }
  return out;
}
