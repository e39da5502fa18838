/*
 * Answers questions about a menu's items for the views that show one: which to highlight next,
 * which a key means, which can be chosen and in what colours. The searches by index give -1 when
 * nothing fits, so callers test before they index. Opening a pull-down runs a box over the item's
 * submenu and hands its outcome back to the level that opened it.
 */
#include "framework/menu_view.h"

#include <algorithm>

#include "framework/menu_box.h"
#include "framework/palette.h"

namespace {
const TMenuItem* FindHotKey(const TMenu* menu, uint16_t keyCode) {
  if (menu == nullptr) return nullptr;
  for (int i = 0; i < menu->Count(); ++i) {
    const TMenuItem& item = menu->Item(i);
    // Depth first in item order, so the first match wins; a pull-down's own KeyCode is ignored.
    // Disabled items are returned too, so a caller must still ask ItemEnabled.
    if (item.SubMenu) {
      if (const TMenuItem* found = FindHotKey(item.SubMenu.get(), keyCode)) return found;
    } else if (!item.IsLine() && item.KeyCode == keyCode) {
      return &item;
    }
  }
  return nullptr;
}
}  // namespace

TMenuView::TMenuView(const TRect& bounds, TMenu* menu, TMenuView* parentMenu)
    : TView(bounds), Menu(menu), ParentMenu(parentMenu) {
  EventMask |= evBroadcast;
}

const TPalette* TMenuView::GetPalette() const { return &cpMenuView; }

int TMenuView::FindItem(char32_t ch) const { return Menu != nullptr ? Menu->FindHotChar(ch) : -1; }

const TMenuItem* TMenuView::HotKey(uint16_t keyCode) const {
  // Items without a hot key hold NoKey themselves, so a search for it would return the first of
  // them.
  return keyCode == kb::NoKey ? nullptr : FindHotKey(Menu, keyCode);
}

bool TMenuView::ItemEnabled(int i) const {
  return Menu != nullptr && i >= 0 && i < Menu->Count() && ItemEnabled(Menu->Item(i));
}

bool TMenuView::ItemEnabled(const TMenuItem& item) const {
  if (item.IsLine() || item.Disabled) return false;
  return item.SubMenu != nullptr || CommandEnabled(item.Command);
}

TMenuItem* TMenuView::CurrentItem() const {
  if (Menu == nullptr || Current < 0 || Current >= Menu->Count()) return nullptr;
  return &Menu->Item(Current);
}

int TMenuView::FirstItem() const {
  if (Menu == nullptr) return -1;
  for (int i = 0; i < Menu->Count(); ++i)
    if (!IsLine(i)) return i;
  return -1;
}

int TMenuView::LastItem() const {
  if (Menu == nullptr) return -1;
  for (int i = Menu->Count() - 1; i >= 0; --i)
    if (!IsLine(i)) return i;
  return -1;
}

int TMenuView::NextItem(int i) const {
  if (Menu == nullptr || i < 0) return FirstItem();
  for (int n = i + 1; n < Menu->Count(); ++n)
    if (!IsLine(n)) return n;
  return FirstItem();
}

int TMenuView::PrevItem(int i) const {
  if (Menu == nullptr || i < 0) return LastItem();
  // The min lets an i beyond the end start at the last item: with 4 items, 9 becomes 4 and the
  // scan starts at 3.
  for (int n = std::min(i, Menu->Count()) - 1; n >= 0; --n)
    if (!IsLine(n)) return n;
  return LastItem();
}

int TMenuView::DefaultItem() const {
  if (Menu == nullptr) return -1;
  const int d = Menu->Default;
  // Add makes the first item the default even when it is a line, hence the check.
  if (d >= 0 && d < Menu->Count() && !IsLine(d)) return d;
  return FirstItem();
}

bool TMenuView::CursorPlace(TPoint& at) const {
  if (Current < 0) return false;
  const TRect r = GetItemRect(Current);
  // An item that is not shown has no place for the cursor; on false TProgram::CursorState tries
  // the other views.
  if (r.Empty()) return false;
  // The entry's rectangle starts with the blank before its text.
  at = TPoint{r.A.X + 1, r.A.Y};
  return true;
}

TGroup* TMenuView::BoxOwner() const {
  const TMenuView* top = this;
  while (top->ParentMenu != nullptr) top = top->ParentMenu;
  return top->Owner;
}

TMenuOutcome TMenuView::OpenSubMenu(int item, bool below, bool byMouse) {
  // The box stays inserted only while open lives; the outcome is returned by value and outlasts
  // it.
  TOpenMenuBox open(*this, item, below, BoxOwner());
  return open.Box()->Run(byMouse, true);
}

TAttrPair TMenuView::ItemColors(int item, bool selected) const {
  const bool enabled = ItemEnabled(item);
  if (selected)
    return GetColor(enabled ? menuColor::SelectedPair : menuColor::SelectedDisabledPair);
  return GetColor(enabled ? menuColor::NormalPair : menuColor::DisabledPair);
}
