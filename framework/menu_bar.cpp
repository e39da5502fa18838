/*
 * Draws the row of menu titles and runs the whole menu as a nested event loop. HandleEvent decides
 * whether an event enters the menu, Run loops until a command is chosen or the menu is left, and
 * the command is then posted as a new event. Inside Run, an open pull-down reads the events itself
 * and reports an outcome; whatever it passes back goes to HandleBarEvent, as do events read while
 * no box is open. Current, open and byMouse carry the state from one turn to the next.
 */
#include "framework/menu_bar.h"

#include <memory>

#include "framework/group.h"
#include "framework/hot_letter.h"
#include "framework/menu_box.h"
#include "framework/palette.h"

namespace {
// The width of a bar title: the name with one blank before and after.
int TitleWidth(const TMenuItem& item) { return CStrLen(item.Name) + 2; }
}  // namespace

// The base gets the raw pointer before ownership moves into OwnedMenu; the menu object itself
// stays where it is, so the pointer remains valid.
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
    // Separator lines take no width in the bar. GetItemRect and ItemAt walk the titles the same
    // way, and all three must agree or clicks and boxes miss the drawn titles.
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
    // Titles lie edge to edge: names of 4 and 6 cells give the ranges 0 to 6 and 6 to 14, the end
    // not included.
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
      // An Alt letter opens its title in every phase, ahead of the focused view.
      if (const int title = FindItem(AltLetter(event.KeyDown)); title >= 0) {
        ClearEvent(event);
        command = Run(title, true, false);
        break;
      }
      // Item keys act only once the focused view has let the key pass.
      if (Owner != nullptr && Owner->Phase == TPhase::PreProcess) return;
      const TMenuItem* item = HotKey(event.KeyDown.KeyCode);
      // The event is not cleared when the item is disabled, so other views may still handle the
      // key.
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
  // Posted only after Run has returned and the boxes are gone, so the command is handled outside
  // the menu's loop.
  if (command != 0) PutEvent(TEvent::Command(command));
}

uint16_t TMenuBar::Execute() { return Run(DefaultItem(), false, false); }

// Each turn either runs the open box or waits for an event on the bar. open says whether the
// current title's pull-down should show; byMouse decides whether a new box starts with no item
// highlighted.
uint16_t TMenuBar::Run(int start, bool open, bool byMouse) {
  Current = start;
  std::unique_ptr<TOpenMenuBox> box;
  uint16_t result = 0;
  for (;;) {
    DrawView();
    TEvent event;
    bool passed = false;
    const TMenuItem* current = CurrentItem();
    if (open && current != nullptr && current->SubMenu && ItemEnabled(Current)) {
      // The same box is kept while the title stays the same, so an event passed up and handled
      // here does not lose the box's highlight.
      const bool fresh = box == nullptr || box->Item != Current;
      if (fresh) {
        // The old box is destroyed first; assigning directly would build the new one while the old
        // one is still inserted in Owner.
        box.reset();
        box = std::make_unique<TOpenMenuBox>(*this, Current, true, Owner);
      }
      const TMenuOutcome out = box->Box()->Run(byMouse, fresh);
      if (out.Exit == TMenuExit::Chosen) {
        result = out.Command;
        break;
      }
      if (out.Exit == TMenuExit::CloseAll) {
        // A command from elsewhere is posted again for handling after the menu closes; cmMenu is
        // dropped, since it would open the menu again.
        if (out.Event.What == evCommand && out.Event.Message.Command != cmMenu) PutEvent(out.Event);
        break;
      }
      if (out.Exit == TMenuExit::Closed) {
        open = false;
      } else if (out.Exit == TMenuExit::MoveLeft || out.Exit == TMenuExit::MoveRight) {
        StepTitle(out.Exit == TMenuExit::MoveRight);
        // open stays set, so the next turn goes straight to the neighbour; as a keyboard move it
        // starts on the default item.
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
    // An event the box passed up is used as it is; reading another here would lose it.
    if (!passed) GetEvent(event);
    if (!HandleBarEvent(event, open, byMouse, result)) break;
  }
  box.reset();
  Current = -1;
  DrawView();
  return result;
}

bool TMenuBar::HandleBarEvent(const TEvent& event, bool& open, bool& byMouse, uint16_t& result) {
  // Cleared first, so each way out that chooses nothing reports 0.
  result = 0;
  if (event.What == evKeyDown) {
    switch (event.KeyDown.KeyCode) {
      case kb::Left:
      case kb::Right:
        StepTitle(event.KeyDown.KeyCode == kb::Right);
        return true;
      case kb::Down:
      case kb::Enter:
        // With no title highlighted, Down and Enter leave the menu closed.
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
    // Other keys are swallowed while the menu runs.
    return true;
  }
  if ((event.What & evMouse) != 0) {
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
        // Releasing on a title leaves its pull-down open, so a click works as well as a drag;
        // releasing elsewhere ends the menu.
        if (title < 0) return false;
        break;
      case evMouseMove:
        if (event.Mouse.Buttons == 0 || title < 0) return true;
        break;
      default:
        return true;
    }
    // Skipped when this title is already open, so moving along it does not switch byMouse.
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
