#pragma once

#include <string>
#include <vector>

#include "framework/view.h"

class TScrollBar;

// The base of list views: shows Range items in NumCols columns, one item
// focused, with an optional horizontal bar (its Value is the text offset)
// and vertical bar (its Value is the focused item). It stores no items;
// GetText supplies them.
class TListViewer : public TView {
 public:
  TListViewer(const TRect& bounds, int numCols, TScrollBar* hScrollBar, TScrollBar* vScrollBar);

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  void ChangeBounds(const TRect& bounds) override;
  const TPalette* GetPalette() const override;
  // On the focused row, before its text.
  bool CursorPlace(TPoint& at) const override;

  // The text of an item, at most maxChars characters.
  virtual std::string GetText(int item, int maxChars);
  virtual bool IsSelected(int item);
  // Tells the owner that an item was chosen (cmListItemSelected).
  virtual void SelectItem(int item);
  // Focuses an item, scrolls it into view and moves the vertical bar.
  virtual void FocusItem(int item);
  // FocusItem with the item clamped to the list; nothing on an empty list.
  void FocusItemNum(int item);
  void SetRange(int range);

  TScrollBar* HScrollBar;
  TScrollBar* VScrollBar;
  int NumCols;
  int TopItem = 0;
  int Focused = 0;
  int Range = 0;

 private:
  int Rows() const;
  int ColumnWidth() const;
  int ItemAt(TPoint local) const;
  void SetBarSteps();
  void DrawColumn(TDrawBuffer& b, int row, int col, bool focusShown);
  bool HandleKey(const TKeyEvent& key);
  void TrackMouse(TEvent& event);
};

struct TListBoxRec {
  const std::vector<std::string>* Items = nullptr;
  int Selection = 0;
};

// A list viewer over a list of strings that it holds itself.
class TListBox : public TListViewer {
 public:
  TListBox(const TRect& bounds, int numCols, TScrollBar* vScrollBar);

  std::string GetText(int item, int maxChars) override;
  // Replaces the list and focuses its first item.
  void NewList(std::vector<std::string> list);
  const std::vector<std::string>& List() const { return Items; }

  // Items points to the list; Selection is the focused index, from 0.
  void GetData(TListBoxRec& rec) const;
  // Takes a copy of rec's list (when it is another one) and focuses
  // rec.Selection.
  void SetData(const TListBoxRec& rec);

 private:
  std::vector<std::string> Items;
};
