/*
 * Builds menus from items and keeps, as each one is added, the widest row and the first item of
 * each hot letter, so that layout and letter searches need not walk the items.
 */
#include "framework/menus.h"

#include <algorithm>

#include "framework/hot_letter.h"
#include "framework/screen.h"

TMenuItem& TMenu::Add(TMenuItem item) {
  const int index = Count();
  Widest = std::max(Widest, MenuRowWidth(item));
  if (!item.IsLine())
    if (const char32_t hot = HotLetter(item.Name); hot != 0) HotChars.emplace(hot, index);
  Items.push_back(std::move(item));
  if (Default < 0) Default = index;
  // The reference holds only until the next Add, which may move the items.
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
  // A null menu becomes an empty one; without a SubMenu the item would pass for a command.
  item.SubMenu = subMenu ? std::move(subMenu) : NewMenu();
  return item;
}

TMenuItem NewLine() { return TMenuItem{}; }

int MenuRowWidth(const TMenuItem& item) {
  // The name Open with the key text F3 takes 4 + 2 + 2 = 8 columns.
  int w = CStrLen(item.Name);
  if (!item.Param.empty()) w += 2 + CStrLen(item.Param);
  if (item.SubMenu) w += 2;
  return w;
}
