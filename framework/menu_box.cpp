/*
 * Shows one pull-down or submenu as a framed box, scrolls it when it is too tall, and runs its
 * event loop. TOpenMenuBox creates, places and removes the box around a call to Run. Run sorts
 * each event into the key or mouse handler, and these change Current and TopRow or fill an outcome
 * that ends the loop. A submenu runs inside Choose of its parent box, so outcomes travel up one
 * level at a time until a level handles them or the bar receives them.
 */
#include "framework/menu_box.h"

#include <algorithm>

#include "framework/group.h"
#include "framework/hot_letter.h"
#include "framework/palette.h"

TOpenMenuBox::TOpenMenuBox(TMenuView& parent, int item, bool below, TGroup* group)
    : Item(item), Group(group) {
  const TRect r = parent.GetItemRect(item);
  TRect anchor(parent.MakeGlobal(r.A), parent.MakeGlobal(r.B));
  // The item's rectangle goes from the parent's coordinates to global ones and then to the
  // group's, because the box is positioned inside the group.
  if (group != nullptr) anchor = TRect(group->MakeLocal(anchor.A), group->MakeLocal(anchor.B));
  TMenu* subMenu = parent.Menu->Item(item).SubMenu.get();
  auto box = std::make_unique<TMenuBox>(subMenu, &parent, anchor, below);
  if (group != nullptr) {
    // The group owns an inserted box and Raw only refers to it; without a group, Own holds it.
    Raw = group->Insert(std::move(box));
  } else {
    Raw = box.get();
    Own = std::move(box);
  }
  // Comes after the insertion because Place needs Owner to fit the box into the available room.
  Raw->Place();
}

TOpenMenuBox::~TOpenMenuBox() {
  // Only an inserted box is deleted here; otherwise Own frees it.
  if (Group != nullptr) Group->Delete(Raw);
}

// ----------------------------------------------------------------- TMenuBox

TMenuBox::TMenuBox(TMenu* menu, TMenuView* parentMenu, const TRect& anchor, bool below)
    : TMenuView(anchor, menu, parentMenu), Anchor(anchor), Below(below) {
  State |= sfShadow;
}

TPoint TMenuBox::WantedSize() const {
  // Frame and one blank on each side.
  if (Menu == nullptr) return TPoint{4, 2};
  // Four columns for the frame and blanks, two rows for the top and bottom edges: 5 items with a
  // widest row of 12 need 16 by 7.
  return TPoint{Menu->WidestRow() + 4, Menu->Count() + 2};
}

int TMenuBox::ShownRows() const { return std::max(0, Size.Y - 2); }

void TMenuBox::ScrollToCurrent() {
  const int rows = ShownRows();
  if (Current >= 0 && rows > 0) {
    // Scrolls no further than needed: with 5 rows shown and TopRow 0, Current 7 gives TopRow 3.
    if (Current < TopRow) TopRow = Current;
    if (Current >= TopRow + rows) TopRow = Current - rows + 1;
  }
  // Also needed after a resize: a taller box pulls TopRow back, so that no empty rows show after
  // the last item.
  TopRow = std::clamp(TopRow, 0, std::max(0, RowCount() - rows));
}

void TMenuBox::Place() {
  TPoint size = WantedSize();
  // Beside: right of the parent box's frame, the first item level with the anchor.
  TPoint origin = Below ? TPoint{Anchor.A.X, Anchor.B.Y} : TPoint{Anchor.B.X + 1, Anchor.A.Y - 1};
  if (Owner != nullptr) {
    const TPoint room = Owner->Size;
    // The box moves left until it fits; the outer max keeps the left edge visible when it is wider
    // than the room.
    origin.X = std::max(0, std::min(origin.X, room.X - size.X));
    if (size.Y <= room.Y) {
      origin.Y = std::max(0, std::min(origin.Y, room.Y - size.Y));
    } else {
      // Taller than the screen: a pull-down of the bar stays below its
      // title while a few rows fit there; the box is cut and scrolls.
      constexpr int kFewRows = 3;
      // With a room 25 high and a title ending at row 1, a box wanting 30 rows starts at row 1 and
      // is cut to 24.
      origin.Y = Below ? std::clamp(Anchor.B.Y, 0, std::max(0, room.Y - kFewRows)) : 0;
      size.Y = room.Y - origin.Y;
    }
  }
  if (!(origin == Origin && size == Size)) ChangeBounds(TRect(origin, origin + size));
  // Runs even when the bounds are unchanged, to keep TopRow valid.
  ScrollToCurrent();
}

void TMenuBox::HandleEvent(TEvent& event) {
  // The base handles the event first; the check after it acts only if the broadcast is still
  // there.
  TMenuView::HandleEvent(event);
  // The screen changed size while the box is open.
  if (event.What == evBroadcast && event.Message.Command == cmScreenResized) Place();
}

void TMenuBox::Draw() {
  const int w = Size.X;
  const int rows = ShownRows();
  const uint8_t frame = MapColor(menuColor::Normal);
  TDrawBuffer b;
  b.MoveChar(0, U'─', frame, w);
  b.PutChar(0, U'┌');
  b.PutChar(w - 1, U'┐');
  if (TopRow > 0) b.PutChar(w - 2, U'▲');
  WriteLine(0, 0, w, 1, b);
  for (int y = 1; y <= rows && TopRow + y - 1 < RowCount(); ++y) {
    const int i = TopRow + y - 1;
    const TMenuItem& item = Menu->Item(i);
    TDrawBuffer line;
    if (item.IsLine()) {
      line.MoveChar(0, U'─', frame, w);
      line.PutChar(0, U'├');
      line.PutChar(w - 1, U'┤');
    } else {
      const TAttrPair colors = ItemColors(i, i == Current);
      line.MoveChar(0, U' ', colors.Normal, w);
      // The edges are painted after the row's background, so the highlight does not spill into the
      // frame.
      line.MoveChar(0, U'│', frame, 1);
      line.MoveChar(w - 1, U'│', frame, 1);
      line.MoveCStr(2, item.Name, colors);
      // Right-aligned with one blank before the frame: at width 20 a two-cell text starts at 16
      // and ends at 17.
      if (!item.Param.empty()) line.MoveStr(w - 2 - CStrLen(item.Param), item.Param, colors.Normal);
      if (item.SubMenu) line.PutChar(w - 3, U'►');
    }
    WriteLine(0, y, w, 1, line);
  }
  // In a box one row high, the bottom edge would overwrite the top one.
  if (Size.Y < 2) return;
  b.MoveChar(0, U'─', frame, w);
  b.PutChar(0, U'└');
  b.PutChar(w - 1, U'┘');
  if (TopRow + rows < RowCount()) b.PutChar(w - 2, U'▼');
  WriteLine(0, Size.Y - 1, w, 1, b);
}

TRect TMenuBox::GetItemRect(int i) const {
  const int y = 1 + i - TopRow;
  // An item scrolled out of view has an empty rectangle. With TopRow 3, item 4 lies on row 2.
  if (i < 0 || i >= RowCount() || y < 1 || y > ShownRows()) return TRect();
  return TRect(1, y, Size.X - 1, y + 1);
}

int TMenuBox::ItemAt(TPoint global) const {
  const TPoint p = MakeLocal(global);
  // The frame belongs to no item, so a point on it gives -1, as does any point outside the box.
  if (p.X < 1 || p.X >= Size.X - 1 || p.Y < 1 || p.Y > ShownRows()) return -1;
  const int i = TopRow + p.Y - 1;
  return i < RowCount() ? i : -1;
}

TMenuOutcome TMenuBox::Run(bool byMouse, bool resetCurrent) {
  // A box opened by mouse starts with no highlight until the pointer picks an item. Without the
  // reset, a box that is entered again keeps its old one.
  if (resetCurrent) Current = byMouse ? -1 : DefaultItem();
  TMenuOutcome outcome;
  for (;;) {
    ScrollToCurrent();
    DrawView();
    TEvent event;
    GetEvent(event);
    // False from the handlers means the box stays open; true means outcome is filled in.
    if (HandleBoxEvent(event, outcome)) return outcome;
  }
}

bool TMenuBox::HandleBoxEvent(const TEvent& event, TMenuOutcome& outcome) {
  if (event.What == evKeyDown) return HandleBoxKey(event, outcome);
  if ((event.What & evMouse) != 0) return HandleBoxMouse(event, outcome);
  if (event.What == evCommand) {
    // A command from elsewhere (the status line): leave the menu, let it act.
    outcome.Exit = TMenuExit::CloseAll;
    outcome.Event = event;
    return true;
  }
  return false;
}

bool TMenuBox::HandleBoxKey(const TEvent& event, TMenuOutcome& outcome) {
  const bool nested = dynamic_cast<TMenuBox*>(ParentMenu) != nullptr;
  switch (event.KeyDown.KeyCode) {
    case kb::Up:
      Current = PrevItem(Current);
      return false;
    case kb::Down:
      Current = NextItem(Current);
      return false;
    case kb::Home:
      Current = FirstItem();
      return false;
    case kb::End:
      Current = LastItem();
      return false;
    case kb::Enter:
      return Choose(Current, false, outcome);
    case kb::Esc:
      outcome.Exit = TMenuExit::Closed;
      return true;
    case kb::Left:
      if (ParentMenu == nullptr) return false;
      // In a nested box Left closes just this level; directly under the bar it moves to the
      // previous title.
      outcome.Exit = nested ? TMenuExit::Closed : TMenuExit::MoveLeft;
      return true;
    case kb::Right:
      if (const TMenuItem* current = CurrentItem(); current != nullptr && current->SubMenu)
        return Choose(Current, false, outcome);
      if (ParentMenu == nullptr) return false;
      // Choose in each parent box hands this on unchanged, so Right in a deep submenu still
      // reaches the bar.
      outcome.Exit = TMenuExit::MoveRight;
      return true;
    default:
      break;
  }
  // An Alt letter picks a title of the bar.
  if (AltLetter(event.KeyDown) != 0 && ParentMenu != nullptr) {
    outcome.Exit = TMenuExit::Passed;
    outcome.Event = event;
    return true;
  }
  char32_t ch = TypedLetter(event.KeyDown);
  // Alt letters get this far only in a box without a parent, where they pick an item like plain
  // letters.
  if (ch == 0) ch = AltLetter(event.KeyDown);
  if (const int item = FindItem(ch); item >= 0) {
    Current = item;
    return Choose(item, false, outcome);
  }
  // The search starts at the topmost menu, so the hot key of an item in another pull-down works
  // too.
  const TMenuView* top = this;
  while (top->ParentMenu != nullptr) top = top->ParentMenu;
  if (const TMenuItem* item = top->HotKey(event.KeyDown.KeyCode);
      item != nullptr && ItemEnabled(*item)) {
    outcome.Exit = TMenuExit::Chosen;
    outcome.Command = item->Command;
    return true;
  }
  return false;
}

bool TMenuBox::ScrollAtFrame(const TEvent& event) {
  if (event.Mouse.Buttons == 0 || !MouseInView(event.Mouse.Where)) return false;
  const int y = MakeLocal(event.Mouse.Where).Y;
  const int rows = ShownRows();
  // row becomes the hidden row just above or below the visible ones, or stays -1 when the pointer
  // is not on an edge that can scroll.
  int row = -1;
  if (y == 0 && TopRow > 0) row = TopRow - 1;
  if (y == Size.Y - 1 && TopRow + rows < RowCount()) row = TopRow + rows;
  if (row < 0) return false;
  // The highlight moves onto the hidden row, so that the box scrolls to it.
  TopRow += row < TopRow ? -1 : 1;
  // A separator cannot be highlighted, so Current is cleared; an old highlight could make
  // ScrollToCurrent undo the step.
  Current = IsLine(row) ? -1 : row;
  return true;
}

bool TMenuBox::HandleBoxMouse(const TEvent& event, TMenuOutcome& outcome) {
  if (event.What == evMouseWheel) {
    // One item per notch, without wrapping round.
    const int next = event.Mouse.Wheel < 0 ? PrevItem(Current) : NextItem(Current);
    const bool up = event.Mouse.Wheel < 0;
    // A step that goes against the wheel has wrapped: from item 4 of 0 to 4, scrolling down gives
    // 0, which is less than 4, so Current stays. With no highlight, the first step is accepted.
    const bool wrapped = Current >= 0 && up != (next < Current);
    if (!wrapped) Current = next;
    return false;
  }
  // Has to precede the evMouseAuto test, so that holding the button on the frame keeps scrolling.
  if (ScrollAtFrame(event)) return false;
  if (event.What == evMouseAuto) return false;
  if (event.What == evMouseMove && event.Mouse.Buttons == 0) return false;
  const TPoint where = event.Mouse.Where;
  if (MouseInView(where)) {
    const int item = ItemAt(where);
    // A release on the frame or a separator neither chooses nor closes.
    if (item < 0 || IsLine(item)) return false;
    Current = item;
    // Pressing and dragging only move the highlight; the release makes the choice.
    return event.What == evMouseUp && Choose(item, true, outcome);
  }
  if (OnParentLevel(where)) {
    outcome.Exit = TMenuExit::Passed;
    outcome.Event = event;
    return true;
  }
  // Dragging outside all levels keeps the box open, so the pointer can come back.
  if (event.What == evMouseMove) return false;
  // A press or a release outside every menu level closes the menu.
  outcome.Exit = TMenuExit::CloseAll;
  // A blank event replaces the press or release, so it is not carried up to the bar.
  outcome.Event = TEvent{};
  return true;
}

bool TMenuBox::Choose(int item, bool byMouse, TMenuOutcome& outcome) {
  // Enter can arrive with Current at -1, so this test comes before Menu->Item is used.
  if (!ItemEnabled(item)) return false;
  if (!Menu->Item(item).SubMenu) {
    outcome.Exit = TMenuExit::Chosen;
    outcome.Command = Menu->Item(item).Command;
    return true;
  }
  // The submenu runs its whole loop inside this call; this box reads no events until it returns.
  TMenuOutcome sub = OpenSubMenu(item, false, byMouse);
  switch (sub.Exit) {
    case TMenuExit::Closed:
    case TMenuExit::MoveLeft:
      // Only the submenu has closed; this box goes on with the same item highlighted.
      return false;
    case TMenuExit::Passed:
      // The event may belong to this box; otherwise it goes further up.
      if ((sub.Event.What & evMouse) != 0 && MouseInView(sub.Event.Mouse.Where))
        return HandleBoxEvent(sub.Event, outcome);
      // The topmost box has nobody to pass the event to, so it handles it itself.
      if (ParentMenu == nullptr) return HandleBoxEvent(sub.Event, outcome);
      outcome = sub;
      return true;
    default:
      // Chosen, CloseAll and MoveRight concern the levels above as well, so they end this box too.
      outcome = sub;
      return true;
  }
}

bool TMenuBox::OnParentLevel(TPoint global) const {
  // Checks every ancestor, not just the nearest, since the pointer may go back several levels at
  // once.
  for (const TMenuView* p = ParentMenu; p != nullptr; p = p->ParentMenu)
    if (p->MouseInView(global)) return true;
  return false;
}
