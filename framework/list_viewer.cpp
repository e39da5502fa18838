/*
 * Shows a scrolling, focusable list in one or more columns, and derives a box that holds its own
 * strings. Items run down each column and then on to the next, starting at TopItem, and drawing,
 * the cursor place and mouse hits all rely on that layout. Keys, mouse, wheel and the vertical bar
 * change Focused through FocusItem or FocusItemNum, which adjust TopItem and redraw. SetRange has
 * to follow every change in the number of items, because Range limits the focus and what is drawn.
 */
#include "framework/list_viewer.h"

#include <algorithm>

#include "framework/group.h"
#include "framework/palette.h"
#include "framework/scroll_bar.h"
#include "framework/translated.h"
#include "platform/text.h"

namespace {
// Characters of s from character index skip on, at most n of them.
std::string Slice(const std::string& s, int skip, int n) {
  if (n <= 0) return {};
  // skip counts characters, not bytes, so it is converted before substr to keep multi-byte
  // characters whole.
  const std::size_t from = text::ByteOffset(s, static_cast<std::size_t>(std::max(0, skip)));
  return text::CutChars(std::string_view(s).substr(from), static_cast<std::size_t>(n));
}
}  // namespace

TListViewer::TListViewer(const TRect& bounds, int numCols, TScrollBar* hScrollBar,
                         TScrollBar* vScrollBar)
    : TView(bounds), HScrollBar(hScrollBar), VScrollBar(vScrollBar), NumCols(std::max(1, numCols)) {
  Options |= ofSelectable | ofFirstClick;
  EventMask |= evBroadcast | evMouseWheel;
  SetBarSteps();
}

const TPalette* TListViewer::GetPalette() const { return &cpListViewer; }

int TListViewer::Rows() const { return std::max(1, Size.Y); }

// At least 1 even in a very narrow view, because ItemAt divides by it.
int TListViewer::ColumnWidth() const { return std::max(1, Size.X / NumCols); }

void TListViewer::SetBarSteps() {
  if (VScrollBar != nullptr) {
    // A single column pages by one row less than its height, so one line stays in sight. With
    // several columns a page is the whole view and an arrow step is one column: 3 columns of 10
    // rows give steps of 30 and 10.
    if (NumCols == 1)
      VScrollBar->SetStep(std::max(1, Size.Y - 1), 1);
    else
      VScrollBar->SetStep(Rows() * NumCols, Rows());
  }
  if (HScrollBar != nullptr) HScrollBar->SetStep(std::max(1, Size.X / NumCols), HScrollBar->ArStep);
}

void TListViewer::ChangeBounds(const TRect& bounds) {
  TView::ChangeBounds(bounds);
  SetBarSteps();
  // A smaller view could leave the focused item outside it; focusing it again adjusts TopItem.
  if (Range > 0) FocusItem(Focused);
}

std::string TListViewer::GetText(int /*item*/, int /*maxChars*/) { return {}; }

bool TListViewer::IsSelected(int item) { return item == Focused; }

void TListViewer::SelectItem(int /*item*/) {
  Message(Owner, evBroadcast, cmListItemSelected, this);
}

void TListViewer::FocusItem(int item) {
  // The item is stored unchecked; callers that may be out of range go through FocusItemNum.
  Focused = item;
  const int rows = Rows();
  if (item < TopItem) {
    TopItem = NumCols == 1 ? item : item - item % rows;
  } else if (item >= TopItem + rows * NumCols) {
    // One column scrolls just far enough: with 10 rows, item 15 gives TopItem 6. Several columns
    // keep TopItem at the start of a column and put the item in the last one: with 2 columns of 10
    // rows, item 37 gives 37 - 7 - 10 = 20, so items 20 to 39 show.
    TopItem = NumCols == 1 ? item - rows + 1 : item - item % rows - rows * (NumCols - 1);
  }
  TopItem = std::max(0, TopItem);
  if (VScrollBar != nullptr) VScrollBar->SetValue(item);
  DrawView();
}

void TListViewer::FocusItemNum(int item) {
  // On an empty list the upper bound below would be -1, less than the lower one, which std::clamp
  // does not allow.
  if (Range <= 0) return;
  FocusItem(std::clamp(item, 0, Range - 1));
}

void TListViewer::SetRange(int range) {
  Range = std::max(0, range);
  Focused = std::clamp(Focused, 0, std::max(0, Range - 1));
  // Runs after Focused is clamped, since the first shown item may not lie beyond the focused one.
  TopItem = std::clamp(TopItem, 0, Focused);
  if (VScrollBar != nullptr)
    VScrollBar->SetParams(Focused, 0, Range - 1, VScrollBar->PgStep, VScrollBar->ArStep);
  DrawView();
}

// One column of one row: a leading blank, the text cut to the column, and
// a divider when another column follows.
void TListViewer::DrawColumn(TDrawBuffer& b, int row, int col, bool focusShown) {
  const int width = ColumnWidth();
  const int left = col * width;
  const bool last = col == NumCols - 1;
  // The last column takes the cells left over by the division: 20 cells in 3 columns give widths
  // 6, 6 and 8.
  const int cells = last ? Size.X - left : width;
  const int item = TopItem + col * Rows() + row;
  uint8_t color = MapColor(focusShown ? listColor::Active : listColor::Inactive);
  if (item < Range) {
    if (focusShown && item == Focused) {
      color = MapColor(listColor::Focused);
    } else if (IsSelected(item)) {
      color = MapColor(listColor::Selected);
    }
  }
  b.MoveChar(left, U' ', color, cells);
  // One cell goes to the leading blank and, except in the last column, one to the divider.
  const int textWidth = cells - 1 - (last ? 0 : 1);
  if (item < Range) {
    const int indent = HScrollBar != nullptr ? std::max(0, HScrollBar->Value) : 0;
    // GetText cuts from the start of the item, so the scrolled-off characters are asked for as
    // well: indent 5 and width 10 request 15, of which Slice drops the first 5.
    b.MoveStr(left + 1, Slice(GetText(item, textWidth + indent), indent, textWidth), 0);
  } else if (Range == 0 && item == 0) {
    b.MoveStr(left + 1, Slice(Translated("<empty>"), 0, textWidth), 0);
  }
  if (!last) b.MoveChar(left + width - 1, U'│', MapColor(listColor::Divider), 1);
}

void TListViewer::Draw() {
  const bool focusShown = GetState(sfActive) && GetState(sfSelected);
  const TRect shown = VisibleExtent();
  for (int row = shown.A.Y; row < shown.B.Y; ++row) {
    TDrawBuffer b;
    for (int col = 0; col < NumCols; ++col) DrawColumn(b, row, col, focusShown);
    WriteLine(0, row, Size.X, 1, b);
  }
}

bool TListViewer::CursorPlace(TPoint& at) const {
  const int rows = Rows();
  // The offset splits into column and row: with 5 rows and columns 12 wide, offset 7 is column 1,
  // row 2, giving the point (13, 2). The added 1 skips the leading blank.
  const int offset = Focused - TopItem;
  if (rows <= 0 || offset < 0 || offset >= rows * NumCols) return false;
  at = TPoint{offset / rows * ColumnWidth() + 1, offset % rows};
  return true;
}

int TListViewer::ItemAt(TPoint local) const {
  // Points outside the view are pulled to the nearest cell. The result can still be past the last
  // item, so callers compare it with Range.
  const int col = std::min(NumCols - 1, std::max(0, local.X) / ColumnWidth());
  return TopItem + col * Rows() + std::clamp(local.Y, 0, Rows() - 1);
}

bool TListViewer::HandleKey(const TKeyEvent& key) {
  const int page = Rows() * NumCols;
  int item = Focused;
  switch (key.KeyCode) {
    case kb::Up:
      item -= 1;
      break;
    case kb::Down:
      item += 1;
      break;
    case kb::PgUp:
      item -= page;
      break;
    case kb::PgDn:
      item += page;
      break;
    case kb::Home:
      // Home and End stay within the visible page; CtrlPgUp and CtrlPgDn reach the ends of the
      // list.
      item = TopItem;
      break;
    case kb::End:
      item = TopItem + page - 1;
      break;
    case kb::CtrlPgUp:
      item = 0;
      break;
    case kb::CtrlPgDn:
      item = Range - 1;
      break;
    case kb::Left:
      // Returning false leaves the event uncleared, so another view can still use the arrow.
      if (NumCols == 1) return false;
      item -= Rows();
      break;
    case kb::Right:
      if (NumCols == 1) return false;
      item += Rows();
      break;
    case kb::Space:
      if (Range > 0) SelectItem(Focused);
      return true;
    default:
      return false;
  }
  // The cases above may step outside the list; the clamping happens here.
  FocusItemNum(item);
  return true;
}

// Follows the mouse while the button is held; beyond the top or bottom edge
// the list scrolls one item per move or auto-repeat.
void TListViewer::TrackMouse(TEvent& event) {
  if (Range <= 0) {
    // Nothing can be focused, but the drag is still consumed until the button is released.
    while (MouseEvent(event, evMouseMove | evMouseAuto)) {
    }
    return;
  }
  // Saved now because the loop below overwrites event.
  const bool doubleClick = event.Mouse.DoubleClick;
  const int first = ItemAt(MakeLocal(event.Mouse.Where));
  if (first < Range) FocusItem(first);
  while (MouseEvent(event, evMouseMove | evMouseAuto)) {
    const TPoint p = MakeLocal(event.Mouse.Where);
    if (p.Y < 0)
      FocusItemNum(Focused - 1);
    else if (p.Y >= Size.Y)
      FocusItemNum(Focused + 1);
    else if (const int item = ItemAt(p); item < Range)
      FocusItem(item);
  }
  // The choice waits until tracking ends and applies to the item focused by then.
  if (doubleClick && first < Range) SelectItem(Focused);
}

void TListViewer::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  switch (event.What) {
    case evMouseDown:
      TrackMouse(event);
      ClearEvent(event);
      break;
    case evMouseWheel:
      FocusItemNum(Focused + event.Mouse.Wheel);
      ClearEvent(event);
      break;
    case evKeyDown:
      if (HandleKey(event.KeyDown)) ClearEvent(event);
      break;
    case evBroadcast:
      // The sender tells the bars apart: the vertical one carries an item index, the horizontal
      // one only shifts the text and needs a redraw.
      if (event.Message.Command == cmScrollBarChanged && (Options & ofSelectable) != 0) {
        if (VScrollBar != nullptr && event.Message.Info.View() == VScrollBar)
          FocusItemNum(VScrollBar->Value);
        else if (HScrollBar != nullptr && event.Message.Info.View() == HScrollBar)
          DrawView();
      }
      break;
    default:
      break;
  }
}

TListBox::TListBox(const TRect& bounds, int numCols, TScrollBar* vScrollBar)
    : TListViewer(bounds, numCols, nullptr, vScrollBar) {
  SetRange(0);
}

std::string TListBox::GetText(int item, int maxChars) {
  if (item < 0 || item >= static_cast<int>(Items.size()) || maxChars <= 0) return {};
  return text::CutChars(Items[static_cast<std::size_t>(item)], static_cast<std::size_t>(maxChars));
}

void TListBox::NewList(std::vector<std::string> list) {
  Items = std::move(list);
  SetRange(static_cast<int>(Items.size()));
  // SetRange keeps the old focus where it still fits, so the move to the first item has to be made
  // explicitly.
  if (Range > 0) FocusItem(0);
  DrawView();
}

void TListBox::GetData(TListBoxRec& rec) const {
  // The record borrows the box's own vector: the pointer is valid only while the box lives, and a
  // later NewList changes what it shows.
  rec.Items = &Items;
  rec.Selection = Focused;
}

void TListBox::SetData(const TListBoxRec& rec) {
  // A record filled by GetData on this same box points to Items itself; then there is nothing to
  // copy and only the focus moves. A null list also leaves the items as they are.
  if (rec.Items != nullptr && rec.Items != &Items) NewList(*rec.Items);
  FocusItemNum(rec.Selection);
}
