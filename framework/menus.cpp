#include "framework/menus.h"

#include "platform/text.h"

TMenuItem::~TMenuItem() {
  // Unlink the chain one item at a time, so that a long menu does not
  // recurse once per item.
  std::unique_ptr<TMenuItem> next = std::move(Next);
  while (next) next = std::move(next->Next);
}

std::unique_ptr<TMenuItem> NewItem(std::string name, std::string param, uint16_t keyCode,
                                   uint16_t command, uint16_t helpCtx,
                                   std::unique_ptr<TMenuItem> next) {
  auto item = std::make_unique<TMenuItem>();
  item->Name = std::move(name);
  item->Param = std::move(param);
  item->KeyCode = keyCode;
  item->Command = command;
  item->HelpCtx = helpCtx;
  item->Next = std::move(next);
  return item;
}

std::unique_ptr<TMenuItem> NewSubMenu(std::string name, uint16_t helpCtx,
                                      std::unique_ptr<TMenu> subMenu,
                                      std::unique_ptr<TMenuItem> next) {
  auto item = std::make_unique<TMenuItem>();
  item->Name = std::move(name);
  item->HelpCtx = helpCtx;
  item->SubMenu = subMenu ? std::move(subMenu) : NewMenu();
  item->Next = std::move(next);
  return item;
}

std::unique_ptr<TMenuItem> NewLine(std::unique_ptr<TMenuItem> next) {
  auto item = std::make_unique<TMenuItem>();
  item->Next = std::move(next);
  return item;
}

std::unique_ptr<TMenu> NewMenu(std::unique_ptr<TMenuItem> items) {
  auto menu = std::make_unique<TMenu>();
  menu->Items = std::move(items);
  menu->Default = menu->Items.get();
  return menu;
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
