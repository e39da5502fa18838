#include "framework/drivers/terminal_output.h"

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
