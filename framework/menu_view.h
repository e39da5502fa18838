#pragma once

#include <memory>

#include "framework/menus.h"
#include "framework/view.h"

// How the loop of an open menu box ended.
enum class TMenuExit {
  Chosen,    // an item was chosen: Command holds its command
  Closed,    // Esc: back to the level above
  CloseAll,  // leave the menu; Event holds an event to post again, if any
  MoveLeft,  // Left/Right: the bar moves to its neighbouring title
  MoveRight,
  Passed,  // Event belongs to a level above (a mouse event over it, an Alt letter)
};

struct TMenuOutcome {
  TMenuExit Exit = TMenuExit::Closed;
  uint16_t Command = 0;
  TEvent Event;
};

// What the menu bar and the menu boxes share: the menu shown, the level
// above, the highlighted item and the searches over items. Items are named
// by their index in Menu; -1 is no item.
class TMenuView : public TView {
 public:
  TMenuView(const TRect& bounds, TMenu* menu, TMenuView* parentMenu);

  const TPalette* GetPalette() const override;

  // Where item i stands, in this view's coordinates (empty if not shown).
  virtual TRect GetItemRect(int i) const = 0;
  // On the highlighted entry's first letter; false while none is highlighted.
  bool CursorPlace(TPoint& at) const override;
  // The item under a screen position, or -1.
  virtual int ItemAt(TPoint global) const = 0;
  // The item whose hot letter is ch, or -1.
  int FindItem(char32_t ch) const;
  // The command item with this key code, searched in the pull-downs too.
  const TMenuItem* HotKey(uint16_t keyCode) const;
  // Item i can be chosen: not a line, not disabled, its command enabled.
  bool ItemEnabled(int i) const;
  bool ItemEnabled(const TMenuItem& item) const;
  // The highlighted item, or nullptr.
  TMenuItem* CurrentItem() const;

  TMenu* Menu = nullptr;
  TMenuView* ParentMenu = nullptr;
  int Current = -1;

 protected:
  // Stepping over the items with wrap-around; lines are skipped.
  int FirstItem() const;
  int LastItem() const;
  int NextItem(int i) const;
  int PrevItem(int i) const;
  // The default item, or the first one that is not a line.
  int DefaultItem() const;
  // The group the open boxes are inserted into: the bar's owner.
  TGroup* BoxOwner() const;
  // Opens the pull-down of item i in a box beside or below it and runs it.
  TMenuOutcome OpenSubMenu(int i, bool below, bool byMouse);
  // The colours of item i: normal and hot letter.
  TAttrPair ItemColors(int i, bool selected) const;
  bool IsLine(int i) const { return Menu->Item(i).IsLine(); }
};
