#pragma once

#include <memory>

#include "framework/menu_view.h"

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

// An open pull-down box inserted into the group of the menu views for as
// long as this object lives; without a group the object owns the box.
class TOpenMenuBox {
 public:
  TOpenMenuBox(TMenuView& parent, int item, bool below, TGroup* group);
  TOpenMenuBox(const TOpenMenuBox&) = delete;
  TOpenMenuBox& operator=(const TOpenMenuBox&) = delete;
  ~TOpenMenuBox();

  TMenuBox* Box() const { return Raw; }
  const int Item;

 private:
  TGroup* Group;
  TMenuBox* Raw = nullptr;
  std::unique_ptr<TMenuBox> Own;
};
