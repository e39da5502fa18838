#include "app/menu_building.h"

namespace {
TMenuItem* LastOf(TMenuItem* item) {
  while (item->Next) item = item->Next.get();
  return item;
}
}  // namespace

void AppendPullDown(TMenu& menu, const std::string& title) {
  auto item = NewSubMenu(title, hcNoContext, NewMenu());
  TMenuItem* raw = item.get();
  if (menu.Default == nullptr && !menu.Items)
    menu.Items = std::move(item);
  else
    LastOf(menu.Default != nullptr ? menu.Default : menu.Items.get())->Next = std::move(item);
  menu.Default = raw;
}

TMenuItem* AppendPullDownItem(TMenu& menu, const std::string& text, const std::string& param,
                              uint16_t keyCode, uint16_t command, TMenuItem* last) {
  if (menu.Default == nullptr || !menu.Default->SubMenu) return nullptr;
  TMenu& pullDown = *menu.Default->SubMenu;
  auto item = NewItem(text, param, keyCode, command, hcNoContext);
  TMenuItem* raw = item.get();
  if (!pullDown.Items) {
    pullDown.Items = std::move(item);
    pullDown.Default = raw;
  } else {
    LastOf(last != nullptr ? last : pullDown.Items.get())->Next = std::move(item);
  }
  return raw;
}
