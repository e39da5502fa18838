#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/events.h"

struct TMenu;

// One entry of a menu: a command item, a pull-down (SubMenu set) or a
// separator line (empty Name, Command 0, no SubMenu). Items form a chain
// through Next; the chain may grow after a menu view shows it.
struct TMenuItem {
  TMenuItem() = default;
  TMenuItem(const TMenuItem&) = delete;
  TMenuItem& operator=(const TMenuItem&) = delete;
  ~TMenuItem();

  std::string Name;  // "~X~" marks the hot letter
  uint16_t Command = 0;
  bool Disabled = false;
  uint16_t KeyCode = kb::NoKey;  // a hot key that works without opening the menu
  uint16_t HelpCtx = hcNoContext;
  std::string Param;  // the key text shown right-aligned, "F1"
  std::unique_ptr<TMenu> SubMenu;
  std::unique_ptr<TMenuItem> Next;

  bool IsLine() const { return Name.empty() && Command == 0 && !SubMenu; }
};

struct TMenu {
  std::unique_ptr<TMenuItem> Items;
  // The item highlighted first; nullptr when the menu has none.
  TMenuItem* Default = nullptr;
};

std::unique_ptr<TMenuItem> NewItem(std::string name, std::string param, uint16_t keyCode,
                                   uint16_t command, uint16_t helpCtx,
                                   std::unique_ptr<TMenuItem> next = {});
std::unique_ptr<TMenuItem> NewSubMenu(std::string name, uint16_t helpCtx,
                                      std::unique_ptr<TMenu> subMenu,
                                      std::unique_ptr<TMenuItem> next = {});
std::unique_ptr<TMenuItem> NewLine(std::unique_ptr<TMenuItem> next = {});
// A menu whose default item is its first one.
std::unique_ptr<TMenu> NewMenu(std::unique_ptr<TMenuItem> items = {});

// The hot letter of a "~X~text" name, upper-cased; 0 when the name has none.
char32_t MenuHotChar(const std::string& name);
// The character a key event types (upper-cased), 0 for other keys.
char32_t TypedChar(const TKeyEvent& key);
// The letter of an Alt key (Alt+X gives 'X'), 0 for other keys.
char32_t AltTypedChar(const TKeyEvent& key);
