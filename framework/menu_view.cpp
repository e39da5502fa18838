#include "framework/menu_view.h"

#include <algorithm>

#include "framework/hot_letter.h"
#include "framework/palette.h"

namespace {
const TMenuItem* FindHotKey(const TMenu* menu, uint16_t keyCode) {
  if (menu == nullptr) return nullptr;
  for (int i = 0; i < menu->Count(); ++i) {
    const TMenuItem& item = menu->Item(i);
    if (item.SubMenu) {
      if (const TMenuItem* found = FindHotKey(item.SubMenu.get(), keyCode)) return found;
    } else if (!item.IsLine() && item.KeyCode == keyCode) {
      return &item;
    }
  }
  return nullptr;
}

bool IsMouse(uint16_t what) { return (what & evMouse) != 0; }

// The width of a bar title: the name with one blank before and after.
int TitleWidth(const TMenuItem& item) { return CStrLen(item.Name) + 2; }

// An open pull-down box inserted into the group of the menu views for as
// long as this object lives.
class TOpenBox {
 public:
  TOpenBox(TMenuView& parent, int item, bool below, TGroup* group) : Item(item), Group(group) {
    const TRect r = parent.GetItemRect(item);
    TRect anchor(parent.MakeGlobal(r.A), parent.MakeGlobal(r.B));
    if (group != nullptr) anchor = TRect(group->MakeLocal(anchor.A), group->MakeLocal(anchor.B));
    TMenu* subMenu = parent.Menu->Item(item).SubMenu.get();
    auto box = std::make_unique<TMenuBox>(subMenu, &parent, anchor, below);
    if (group != nullptr) {
      Raw = group->Insert(std::move(box));
    } else {
      Raw = box.get();
      Own = std::move(box);
    }
    Raw->Place();
  }
  TOpenBox(const TOpenBox&) = delete;
  TOpenBox& operator=(const TOpenBox&) = delete;
  ~TOpenBox() {
    if (Group != nullptr) Group->Delete(Raw);
  }

  TMenuBox* Box() const { return Raw; }
  const int Item;

 private:
  TGroup* Group;
  TMenuBox* Raw = nullptr;
  std::unique_ptr<TMenuBox> Own;
};
}  // namespace

// ---------------------------------------------------------------- TMenuView

TMenuView::TMenuView(const TRect& bounds, TMenu* menu, TMenuView* parentMenu)
    : TView(bounds), Menu(menu), ParentMenu(parentMenu) {
  EventMask |= evBroadcast;
}

const TPalette* TMenuView::GetPalette() const { return &cpMenuView; }

int TMenuView::FindItem(char32_t ch) const { return Menu != nullptr ? Menu->FindHotChar(ch) : -1; }

const TMenuItem* TMenuView::HotKey(uint16_t keyCode) const {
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
  for (int n = std::min(i, Menu->Count()) - 1; n >= 0; --n)
    if (!IsLine(n)) return n;
  return LastItem();
}

int TMenuView::DefaultItem() const {
  if (Menu == nullptr) return -1;
  const int d = Menu->Default;
  if (d >= 0 && d < Menu->Count() && !IsLine(d)) return d;
  return FirstItem();
}

bool TMenuView::CursorPlace(TPoint& at) const {
  if (Current < 0) return false;
  const TRect r = GetItemRect(Current);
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
  TOpenBox open(*this, item, below, BoxOwner());
  return open.Box()->Run(byMouse, true);
}

TAttrPair TMenuView::ItemColors(int item, bool selected) const {
  const bool enabled = ItemEnabled(item);
  if (selected)
    return GetColor(enabled ? menuColor::SelectedPair : menuColor::SelectedDisabledPair);
  return GetColor(enabled ? menuColor::NormalPair : menuColor::DisabledPair);
}

// ----------------------------------------------------------------- TMenuBar

TMenuBar::TMenuBar(const TRect& bounds, std::unique_ptr<TMenu> menu)
    : TMenuView(bounds, menu.get(), nullptr), OwnedMenu(std::move(menu)) {
  GrowMode = gfGrowHiX;
  Options |= ofPostProcess;
}

void TMenuBar::Draw() {
  TDrawBuffer b;
  b.MoveChar(0, U' ', MapColor(menuColor::Normal), Size.X);
  int x = 0;
  for (int i = 0; Menu != nullptr && i < Menu->Count() && x < Size.X; ++i) {
    if (IsLine(i)) continue;
    const TMenuItem& item = Menu->Item(i);
    const TAttrPair colors = ItemColors(i, i == Current);
    const int w = TitleWidth(item);
    b.MoveChar(x, U' ', colors.Normal, w);
    b.MoveCStr(x + 1, item.Name, colors);
    x += w;
  }
  WriteLine(0, 0, Size.X, 1, b);
}

TRect TMenuBar::GetItemRect(int wanted) const {
  int x = 0;
  for (int i = 0; Menu != nullptr && i < Menu->Count(); ++i) {
    if (IsLine(i)) continue;
    const int w = TitleWidth(Menu->Item(i));
    if (i == wanted) return TRect(x, 0, x + w, 1);
    x += w;
  }
  return TRect();
}

int TMenuBar::ItemAt(TPoint global) const {
  const TPoint p = MakeLocal(global);
  if (p.Y != 0) return -1;
  int x = 0;
  for (int i = 0; Menu != nullptr && i < Menu->Count() && x <= p.X; ++i) {
    if (IsLine(i)) continue;
    const int w = TitleWidth(Menu->Item(i));
    if (p.X >= x && p.X < x + w) return i;
    x += w;
  }
  return -1;
}

void TMenuBar::HandleEvent(TEvent& event) {
  uint16_t command = 0;
  switch (event.What) {
    case evMouseDown:
      if (!MouseInView(event.Mouse.Where)) return;
      ClearEvent(event);
      command = Run(ItemAt(event.Mouse.Where), true, true);
      break;
    case evKeyDown: {
      if (const int title = FindItem(AltLetter(event.KeyDown)); title >= 0) {
        ClearEvent(event);
        command = Run(title, true, false);
        break;
      }
      // Item keys act only once the focused view has let the key pass.
      if (Owner != nullptr && Owner->Phase == TPhase::PreProcess) return;
      const TMenuItem* item = HotKey(event.KeyDown.KeyCode);
      if (item == nullptr || !ItemEnabled(*item)) return;
      ClearEvent(event);
      command = item->Command;
      break;
    }
    case evCommand:
      if (event.Message.Command != cmMenu) return;
      ClearEvent(event);
      command = Execute();
      break;
    case evBroadcast:
      if (event.Message.Command == cmCommandSetChanged) DrawView();
      return;
    default:
      return;
  }
  if (command != 0) PutEvent(TEvent::Command(command));
}

uint16_t TMenuBar::Execute() { return Run(DefaultItem(), false, false); }

uint16_t TMenuBar::Run(int start, bool open, bool byMouse) {
  Current = start;
  std::unique_ptr<TOpenBox> box;
  uint16_t result = 0;
  for (;;) {
    DrawView();
    TEvent event;
    bool passed = false;
    const TMenuItem* current = CurrentItem();
    if (open && current != nullptr && current->SubMenu && ItemEnabled(Current)) {
      const bool fresh = box == nullptr || box->Item != Current;
      if (fresh) {
        box.reset();
        box = std::make_unique<TOpenBox>(*this, Current, true, Owner);
      }
      const TMenuOutcome out = box->Box()->Run(byMouse, fresh);
      if (out.Exit == TMenuExit::Chosen) {
        result = out.Command;
        break;
      }
      if (out.Exit == TMenuExit::CloseAll) {
        if (out.Event.What == evCommand && out.Event.Message.Command != cmMenu) PutEvent(out.Event);
        break;
      }
      if (out.Exit == TMenuExit::Closed) {
        open = false;
      } else if (out.Exit == TMenuExit::MoveLeft || out.Exit == TMenuExit::MoveRight) {
        StepTitle(out.Exit == TMenuExit::MoveRight);
        byMouse = false;
        continue;
      } else {
        event = out.Event;
        passed = true;
      }
    } else if (open && current != nullptr && !current->SubMenu) {
      // A command item standing in the bar itself.
      if (ItemEnabled(Current)) {
        result = current->Command;
        break;
      }
      open = false;
    } else {
      open = false;
    }
    if (!open) box.reset();
    if (!passed) GetEvent(event);
    if (!HandleBarEvent(event, open, byMouse, result)) break;
  }
  box.reset();
  Current = -1;
  DrawView();
  return result;
}

bool TMenuBar::HandleBarEvent(const TEvent& event, bool& open, bool& byMouse, uint16_t& result) {
  result = 0;
  if (event.What == evKeyDown) {
    switch (event.KeyDown.KeyCode) {
      case kb::Left:
      case kb::Right:
        StepTitle(event.KeyDown.KeyCode == kb::Right);
        return true;
      case kb::Down:
      case kb::Enter:
        open = Current >= 0;
        byMouse = false;
        return true;
      case kb::Esc:
        return false;
      default:
        break;
    }
    char32_t ch = AltLetter(event.KeyDown);
    if (ch == 0) ch = TypedLetter(event.KeyDown);
    if (const int title = FindItem(ch); title >= 0) {
      Current = title;
      open = true;
      byMouse = false;
      return true;
    }
    if (const TMenuItem* item = HotKey(event.KeyDown.KeyCode);
        item != nullptr && ItemEnabled(*item)) {
      result = item->Command;
      return false;
    }
    return true;
  }
  if (IsMouse(event.What)) {
    const TPoint where = event.Mouse.Where;
    const bool onBar = MouseInView(where);
    const int title = onBar ? ItemAt(where) : -1;
    switch (event.What) {
      case evMouseDown:
        if (!onBar) return false;
        Current = title;
        open = title >= 0;
        byMouse = true;
        return true;
      case evMouseUp:
        if (title < 0) return false;
        break;
      case evMouseMove:
        if (event.Mouse.Buttons == 0 || title < 0) return true;
        break;
      default:
        return true;
    }
    if (title != Current || !open) {
      Current = title;
      open = true;
      byMouse = true;
    }
    return true;
  }
  if (event.What == evCommand) {
    if (event.Message.Command != cmMenu) PutEvent(event);
    return false;
  }
  return true;
}

void TMenuBar::StepTitle(bool forwards) {
  Current = forwards ? NextItem(Current) : PrevItem(Current);
}

// ----------------------------------------------------------------- TMenuBox

TMenuBox::TMenuBox(TMenu* menu, TMenuView* parentMenu, const TRect& anchor, bool below)
    : TMenuView(anchor, menu, parentMenu), Anchor(anchor), Below(below) {
  State |= sfShadow;
}

TPoint TMenuBox::WantedSize() const {
  // Frame and one blank on each side.
  if (Menu == nullptr) return TPoint{4, 2};
  return TPoint{Menu->WidestRow() + 4, Menu->Count() + 2};
}

int TMenuBox::ShownRows() const { return std::max(0, Size.Y - 2); }

void TMenuBox::ScrollToCurrent() {
  const int rows = ShownRows();
  if (Current >= 0 && rows > 0) {
    if (Current < TopRow) TopRow = Current;
    if (Current >= TopRow + rows) TopRow = Current - rows + 1;
  }
  TopRow = std::clamp(TopRow, 0, std::max(0, RowCount() - rows));
}

void TMenuBox::Place() {
  TPoint size = WantedSize();
  // Beside: right of the parent box's frame, the first item level with the anchor.
  TPoint origin = Below ? TPoint{Anchor.A.X, Anchor.B.Y} : TPoint{Anchor.B.X + 1, Anchor.A.Y - 1};
  if (Owner != nullptr) {
    const TPoint room = Owner->Size;
    origin.X = std::max(0, std::min(origin.X, room.X - size.X));
    if (size.Y <= room.Y) {
      origin.Y = std::max(0, std::min(origin.Y, room.Y - size.Y));
    } else {
      // Taller than the screen: a pull-down of the bar stays below its
      // title while a few rows fit there; the box is cut and scrolls.
      constexpr int kFewRows = 3;
      origin.Y = Below ? std::clamp(Anchor.B.Y, 0, std::max(0, room.Y - kFewRows)) : 0;
      size.Y = room.Y - origin.Y;
    }
  }
  if (!(origin == Origin && size == Size)) ChangeBounds(TRect(origin, origin + size));
  ScrollToCurrent();
}

void TMenuBox::HandleEvent(TEvent& event) {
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
      line.MoveChar(0, U'│', frame, 1);
      line.MoveChar(w - 1, U'│', frame, 1);
      line.MoveCStr(2, item.Name, colors);
      if (!item.Param.empty()) line.MoveStr(w - 2 - CStrLen(item.Param), item.Param, colors.Normal);
      if (item.SubMenu) line.PutChar(w - 3, U'►');
    }
    WriteLine(0, y, w, 1, line);
  }
  if (Size.Y < 2) return;
  b.MoveChar(0, U'─', frame, w);
  b.PutChar(0, U'└');
  b.PutChar(w - 1, U'┘');
  if (TopRow + rows < RowCount()) b.PutChar(w - 2, U'▼');
  WriteLine(0, Size.Y - 1, w, 1, b);
}

TRect TMenuBox::GetItemRect(int i) const {
  const int y = 1 + i - TopRow;
  if (i < 0 || i >= RowCount() || y < 1 || y > ShownRows()) return TRect();
  return TRect(1, y, Size.X - 1, y + 1);
}

int TMenuBox::ItemAt(TPoint global) const {
  const TPoint p = MakeLocal(global);
  if (p.X < 1 || p.X >= Size.X - 1 || p.Y < 1 || p.Y > ShownRows()) return -1;
  const int i = TopRow + p.Y - 1;
  return i < RowCount() ? i : -1;
}

TMenuOutcome TMenuBox::Run(bool byMouse, bool resetCurrent) {
  if (resetCurrent) Current = byMouse ? -1 : DefaultItem();
  TMenuOutcome outcome;
  for (;;) {
    ScrollToCurrent();
    DrawView();
    TEvent event;
    GetEvent(event);
    if (HandleBoxEvent(event, outcome)) return outcome;
  }
}

bool TMenuBox::HandleBoxEvent(const TEvent& event, TMenuOutcome& outcome) {
  if (event.What == evKeyDown) return HandleBoxKey(event, outcome);
  if (IsMouse(event.What)) return HandleBoxMouse(event, outcome);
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
      outcome.Exit = nested ? TMenuExit::Closed : TMenuExit::MoveLeft;
      return true;
    case kb::Right:
      if (const TMenuItem* current = CurrentItem(); current != nullptr && current->SubMenu)
        return Choose(Current, false, outcome);
      if (ParentMenu == nullptr) return false;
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
  if (ch == 0) ch = AltLetter(event.KeyDown);
  if (const int item = FindItem(ch); item >= 0) {
    Current = item;
    return Choose(item, false, outcome);
  }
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
  int row = -1;
  if (y == 0 && TopRow > 0) row = TopRow - 1;
  if (y == Size.Y - 1 && TopRow + rows < RowCount()) row = TopRow + rows;
  if (row < 0) return false;
  // The highlight moves onto the hidden row, so that the box scrolls to it.
  TopRow += row < TopRow ? -1 : 1;
  Current = IsLine(row) ? -1 : row;
  return true;
}

bool TMenuBox::HandleBoxMouse(const TEvent& event, TMenuOutcome& outcome) {
  if (event.What == evMouseWheel) {
    // One item per notch, without wrapping round.
    const int next = event.Mouse.Wheel < 0 ? PrevItem(Current) : NextItem(Current);
    const bool up = event.Mouse.Wheel < 0;
    const bool wrapped = Current >= 0 && up != (next < Current);
    if (!wrapped) Current = next;
    return false;
  }
  if (ScrollAtFrame(event)) return false;
  if (event.What == evMouseAuto) return false;
  if (event.What == evMouseMove && event.Mouse.Buttons == 0) return false;
  const TPoint where = event.Mouse.Where;
  if (MouseInView(where)) {
    const int item = ItemAt(where);
    if (item < 0 || IsLine(item)) return false;
    Current = item;
    return event.What == evMouseUp && Choose(item, true, outcome);
  }
  if (OnParentLevel(where)) {
    outcome.Exit = TMenuExit::Passed;
    outcome.Event = event;
    return true;
  }
  if (event.What == evMouseMove) return false;
  // A press or a release outside every menu level closes the menu.
  outcome.Exit = TMenuExit::CloseAll;
  outcome.Event = TEvent{};
  return true;
}

bool TMenuBox::Choose(int item, bool byMouse, TMenuOutcome& outcome) {
  if (!ItemEnabled(item)) return false;
  if (!Menu->Item(item).SubMenu) {
    outcome.Exit = TMenuExit::Chosen;
    outcome.Command = Menu->Item(item).Command;
    return true;
  }
  TMenuOutcome sub = OpenSubMenu(item, false, byMouse);
  switch (sub.Exit) {
    case TMenuExit::Closed:
    case TMenuExit::MoveLeft:
      return false;
    case TMenuExit::Passed:
      // The event may belong to this box; otherwise it goes further up.
      if (IsMouse(sub.Event.What) && MouseInView(sub.Event.Mouse.Where))
        return HandleBoxEvent(sub.Event, outcome);
      if (ParentMenu == nullptr) return HandleBoxEvent(sub.Event, outcome);
      outcome = sub;
      return true;
    default:
      outcome = sub;
      return true;
  }
}

bool TMenuBox::OnParentLevel(TPoint global) const {
  for (const TMenuView* p = ParentMenu; p != nullptr; p = p->ParentMenu)
    if (p->MouseInView(global)) return true;
  return false;
}
