#pragma once

#include <memory>

#include "framework/menus.h"
#include "framework/view.h"

class TMenuBox;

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

// The top row: the titles of the pull-downs. F10 (cmMenu), Alt + hot letter
// and a mouse press enter it; item key codes work as hot keys.
class TMenuBar : public TMenuView {
 public:
  TMenuBar(const TRect& bounds, std::unique_ptr<TMenu> menu);

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  TRect GetItemRect(int i) const override;
  int ItemAt(TPoint global) const override;
  // Runs the menu from the default title without opening it; returns the
  // chosen command or 0.
  uint16_t Execute() override;
  // Runs the menu from start (opened when open is set); returns the chosen
  // command or 0. An event that must be handled after the menu closes is
  // posted again.
  uint16_t Run(int start, bool open, bool byMouse);

 private:
  // Handles one event on the bar level; returns false when the menu ends
  // (with *result set).
  bool HandleBarEvent(const TEvent& event, bool& open, bool& byMouse, uint16_t& result);
  void StepTitle(bool forwards);

  std::unique_ptr<TMenu> OwnedMenu;
};

// A pull-down: framed box with a shadow, one row per item. A box taller
// than the screen shows as many rows as fit and scrolls to the highlighted
// item; ▲ and ▼ in the frame tell that rows are hidden. Drawing and every
// key cost what the shown rows cost, however long the menu is.
class TMenuBox : public TMenuView {
 public:
  // anchor: the parent item's rectangle in the coordinates of the group the
  // box is inserted into; the box opens below it or to its right.
  TMenuBox(TMenu* menu, TMenuView* parentMenu, const TRect& anchor, bool below);

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  TRect GetItemRect(int i) const override;
  int ItemAt(TPoint global) const override;
  // Runs the box until an item is chosen or the box is left. With resetCurrent
  // the highlight starts on the default item (keyboard) or on none (mouse).
  TMenuOutcome Run(bool byMouse, bool resetCurrent);
  // Lays the box out beside its anchor, pulled inside its owner, and
  // scrolls it to the highlighted item.
  void Place();

  TRect Anchor;
  bool Below = true;
  int TopRow = 0;  // the first row shown when the box scrolls

 private:
  // Handles one event; returns an outcome when the box's loop ends.
  bool HandleBoxEvent(const TEvent& event, TMenuOutcome& outcome);
  bool HandleBoxKey(const TEvent& event, TMenuOutcome& outcome);
  bool HandleBoxMouse(const TEvent& event, TMenuOutcome& outcome);
  // Chooses an item: opens its pull-down or ends with its command.
  bool Choose(int i, bool byMouse, TMenuOutcome& outcome);
  // A screen position lies on a menu level above this box.
  bool OnParentLevel(TPoint global) const;
  TPoint WantedSize() const;
  int RowCount() const { return Menu != nullptr ? Menu->Count() : 0; }
  int ShownRows() const;
  void ScrollToCurrent();
  // Scrolls by one row while the button is held on a frame line with ▲ or ▼.
  bool ScrollAtFrame(const TEvent& event);
};
