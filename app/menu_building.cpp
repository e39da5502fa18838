/*
 * Fills a menu bar from left to right, with the menu's Default index remembering which pull-down
 * takes the next items.
 */
#include "app/menu_building.h"

void AppendPullDown(TMenu& menu, const std::string& title) {
  menu.Add(NewSubMenu(title, hcNoContext, NewMenu()));
  menu.Default = menu.Count() - 1;
}

void AppendPullDownItem(TMenu& menu, const std::string& text, const std::string& param,
                        uint16_t keyCode, uint16_t command) {
  // The index must be tested before Item uses it.
  if (menu.Default < 0 || !menu.Item(menu.Default).SubMenu) return;
  menu.Item(menu.Default).SubMenu->Add(NewItem(text, param, keyCode, command));
}
