#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/events.h"
#include "platform/verify.h"

class TMenu;

// One entry of a menu: a command item, a pull-down (SubMenu set) or a
// separator line (empty Name, Command 0, no SubMenu).
struct TMenuItem {
  std::string Name;  // "~X~" marks the hot letter
  uint16_t Command = 0;
  bool Disabled = false;
  uint16_t KeyCode = kb::NoKey;  // a hot key that works without opening the menu
  uint16_t HelpCtx = hcNoContext;
  std::string Param;  // the key text shown right-aligned, "F1"
  std::unique_ptr<TMenu> SubMenu;

  bool IsLine() const { return Name.empty() && Command == 0 && !SubMenu; }
};

// The items of a menu, in order; views refer to them by index. The menu may
// grow while a view shows it. It keeps the width of its widest row as items
// come, so that a pull-down of a million entries is laid out without
// looking at them all.
class TMenu {
 public:
  // Appends an item; the first item becomes the default one.
  TMenuItem& Add(TMenuItem item);

  int Count() const { return static_cast<int>(Items.size()); }
  bool Empty() const { return Items.empty(); }
  // Item i of 0 to Count() - 1.
  TMenuItem& Item(int i) {
    Verify(i >= 0 && i < Count());
    return Items[static_cast<std::size_t>(i)];
  }
  const TMenuItem& Item(int i) const {
    Verify(i >= 0 && i < Count());
    return Items[static_cast<std::size_t>(i)];
  }
  // The text width of the widest row of a pull-down: name, key text and the
  // arrow of a nested pull-down.
  int WidestRow() const { return Widest; }
  // The first item whose hot letter is ch (upper-cased), or -1.
  int FindHotChar(char32_t ch) const;

  // The item highlighted first; -1 when the menu has none.
  int Default = -1;

 private:
  std::vector<TMenuItem> Items;
  int Widest = 0;
  // The first item of each hot letter.
  std::unordered_map<char32_t, int> HotChars;
};

TMenuItem NewItem(std::string name, std::string param, uint16_t keyCode, uint16_t command,
                  uint16_t helpCtx = hcNoContext);
TMenuItem NewSubMenu(std::string name, uint16_t helpCtx, std::unique_ptr<TMenu> subMenu);
TMenuItem NewLine();
// A menu of the given items in order.
template <class... TItems>
std::unique_ptr<TMenu> NewMenu(TItems&&... items) {
  auto menu = std::make_unique<TMenu>();
  (menu->Add(std::forward<TItems>(items)), ...);
  return menu;
}

// The width of a pull-down row's text for an item.
int MenuRowWidth(const TMenuItem& item);
