#include "framework/menus.h"

#include <algorithm>

#include "framework/screen.h"
#include "platform/text.h"

TMenuItem& TMenu::Add(TMenuItem item) {
  const int index = Count();
  Widest = std::max(Widest, MenuRowWidth(item));
  if (!item.IsLine())
    if (const char32_t hot = MenuHotChar(item.Name); hot != 0) HotChars.emplace(hot, index);
  Items.push_back(std::move(item));
  if (Default < 0) Default = index;
  return Items.back();
}

int TMenu::FindHotChar(char32_t ch) const {
  if (ch == 0) return -1;
  const auto it = HotChars.find(ch);
  return it != HotChars.end() ? it->second : -1;
}

TMenuItem NewItem(std::string name, std::string param, uint16_t keyCode, uint16_t command,
                  uint16_t helpCtx) {
  TMenuItem item;
  item.Name = std::move(name);
  item.Param = std::move(param);
  item.KeyCode = keyCode;
  item.Command = command;
  item.HelpCtx = helpCtx;
  return item;
}

TMenuItem NewSubMenu(std::string name, uint16_t helpCtx, std::unique_ptr<TMenu> subMenu) {
  TMenuItem item;
  item.Name = std::move(name);
  item.HelpCtx = helpCtx;
  item.SubMenu = subMenu ? std::move(subMenu) : NewMenu();
  return item;
}

TMenuItem NewLine() { return TMenuItem{}; }

int MenuRowWidth(const TMenuItem& item) {
  int w = CStrLen(item.Name);
  if (!item.Param.empty()) w += 2 + CStrLen(item.Param);
  if (item.SubMenu) w += 2;
  return w;
}

namespace {
// Upper case for hot letters: ASCII and the Latin-1 letters (ä, ö, ü, ...).
char32_t UpperLetter(char32_t c) {
  if (c >= U'a' && c <= U'z') return c - U'a' + U'A';
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
  return c;
}
}  // namespace

char32_t MenuHotChar(const std::string& name) {
  const std::size_t p = name.find('~');
  if (p == std::string::npos || p + 1 >= name.size() || name[p + 1] == '~') return 0;
  std::size_t pos = p + 1;
  return UpperLetter(text::DecodeNext(name, pos));
}

char32_t TypedChar(const TKeyEvent& key) {
  if ((key.ControlKeyState & kb::AltState) != 0) return 0;
  if (!key.Text.empty()) {
    std::size_t pos = 0;
    const char32_t c = text::DecodeNext(key.Text, pos);
    return c >= 32 && c != 127 ? UpperLetter(c) : 0;
  }
  const uint8_t c = key.CharCode();
  return c >= 32 && c < 127 ? UpperLetter(c) : 0;
}

char32_t AltTypedChar(const TKeyEvent& key) {
  // Alt-Space stands for Alt + the system pull-down's hot character "≡",
  // which no keyboard has.
  if (key.KeyCode == kb::AltSpace) return U'≡';
  if (const char c = kb::AltChar(key.KeyCode); c != 0) return static_cast<char32_t>(c);
  if ((key.ControlKeyState & kb::AltState) == 0) return 0;
  const uint8_t c = key.CharCode();
  return c >= 32 && c < 127 ? UpperLetter(c) : 0;
}
