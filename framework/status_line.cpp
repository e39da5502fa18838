/*
 * Turns key presses and clicks on a row of items into commands. Update picks one definition by
 * help context, and drawing, hit testing and key matching all read its items through Shown, so
 * they work on the same list. A command overwrites the caller's event in place. Pressed points
 * straight into Defs, so the item lists must stay put while the mouse is tracked.
 */
#include "framework/status_line.h"

#include <vector>

#include "framework/palette.h"

namespace {
// An item takes its text with one blank before and after; an item without
// text takes no room.
int ItemWidth(const TStatusItem& item) { return item.Text.empty() ? 0 : CStrLen(item.Text) + 2; }

const std::vector<TStatusItem> kNoItems;
}  // namespace

const std::vector<TStatusItem>& TStatusLine::Shown() const {
  if (ShownDef < 0 || ShownDef >= static_cast<int>(Defs.size())) return kNoItems;
  return Defs[static_cast<std::size_t>(ShownDef)].Items;
}

TStatusLine::TStatusLine(const TRect& bounds, TStatusDefs defs)
    : TView(bounds), Defs(std::move(defs)) {
  GrowMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
  EventMask |= evBroadcast;
  Update(hcNoContext);
}

const TPalette* TStatusLine::GetPalette() const { return &cpStatusLine; }

void TStatusLine::Update(uint16_t helpCtx) {
  HelpContext = helpCtx;
  int shown = -1;
  for (std::size_t i = 0; i < Defs.size(); ++i) {
    // Both ends are inclusive and the search stops at the first hit, so a range of 0 to 0xFFFF
    // hides the definitions after it.
    if (helpCtx >= Defs[i].Min && helpCtx <= Defs[i].Max) {
      shown = static_cast<int>(i);
      break;
    }
  }
  if (shown != ShownDef) {
    ShownDef = shown;
    Pressed = nullptr;
    DrawView();
  }
}

void TStatusLine::Draw() {
  TDrawBuffer b;
  b.MoveChar(0, U' ', MapColor(menuColor::Normal), Size.X);
  int x = 0;
  for (const TStatusItem& item : Shown()) {
    const int w = ItemWidth(item);
    if (w == 0) continue;
    const bool enabled = CommandEnabled(item.Command);
    uint16_t colors = enabled ? menuColor::NormalPair : menuColor::DisabledPair;
    if (&item == Pressed)
      colors = enabled ? menuColor::SelectedPair : menuColor::SelectedDisabledPair;
    const TAttrPair pair = GetColor(colors);
    b.MoveChar(x, U' ', pair.Normal, w);
    b.MoveCStr(x + 1, item.Text, pair);
    x += w;
  }
  WriteLine(0, 0, Size.X, 1, b);
}

const TStatusItem* TStatusLine::ItemAt(TPoint global) const {
  const TPoint p = MakeLocal(global);
  if (p.Y < 0 || p.Y >= Size.Y || p.X < 0 || p.X >= Size.X) return nullptr;
  int x = 0;
  for (const TStatusItem& item : Shown()) {
    const int w = ItemWidth(item);
    // An item of width 0 cannot satisfy this, so a hidden hot key is never hit. Widths of 10 and 8
    // give columns 0 to 9 and 10 to 17.
    if (p.X >= x && p.X < x + w) return &item;
    x += w;
  }
  return nullptr;
}

void TStatusLine::HandleEvent(TEvent& event) {
  switch (event.What) {
    case evKeyDown:
      for (const TStatusItem& item : Shown()) {
        // A disabled item does not end the search: a later one with the same key can still match.
        if (item.KeyCode != kb::NoKey && item.KeyCode == event.KeyDown.KeyCode &&
            CommandEnabled(item.Command)) {
          event = TEvent::Command(item.Command);
          return;
        }
      }
      return;
    case evMouseDown:
      TrackMouse(event);
      return;
    case evBroadcast:
      if (event.Message.Command == cmCommandSetChanged) DrawView();
      return;
    default:
      return;
  }
}

void TStatusLine::TrackMouse(TEvent& event) {
  TEvent e = event;
  Pressed = ItemAt(e.Mouse.Where);
  DrawView();
  // When this returns false, e holds the release, so the lookup below uses the place where the
  // button came up. That item counts, even if the press began on another.
  while (MouseEvent(e, evMouseMove | evMouseAuto)) {
    if (const TStatusItem* over = ItemAt(e.Mouse.Where); over != Pressed) {
      Pressed = over;
      DrawView();
    }
  }
  const TStatusItem* released = ItemAt(e.Mouse.Where);
  Pressed = nullptr;
  DrawView();
  if (released != nullptr && CommandEnabled(released->Command)) {
    event = TEvent::Command(released->Command);
  } else {
    ClearEvent(event);
  }
}
