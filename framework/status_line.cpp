#include "framework/status_line.h"

#include "framework/palette.h"

namespace {
// An item takes its text with one blank before and after; an item without
// text takes no room.
int ItemWidth(const TStatusItem& item) { return item.Text.empty() ? 0 : CStrLen(item.Text) + 2; }
}  // namespace

TStatusItem::~TStatusItem() {
  std::unique_ptr<TStatusItem> next = std::move(Next);
  while (next) next = std::move(next->Next);
}

TStatusDef::~TStatusDef() {
  std::unique_ptr<TStatusDef> next = std::move(Next);
  while (next) next = std::move(next->Next);
}

std::unique_ptr<TStatusDef> NewStatusDef(uint16_t min, uint16_t max,
                                         std::unique_ptr<TStatusItem> items,
                                         std::unique_ptr<TStatusDef> next) {
  auto def = std::make_unique<TStatusDef>();
  def->Min = min;
  def->Max = max;
  def->Items = std::move(items);
  def->Next = std::move(next);
  return def;
}

std::unique_ptr<TStatusItem> NewStatusKey(std::string text, uint16_t keyCode, uint16_t command,
                                          std::unique_ptr<TStatusItem> next) {
  auto item = std::make_unique<TStatusItem>();
  item->Text = std::move(text);
  item->KeyCode = keyCode;
  item->Command = command;
  item->Next = std::move(next);
  return item;
}

TStatusLine::TStatusLine(const TRect& bounds, std::unique_ptr<TStatusDef> defs)
    : TView(bounds), Defs(std::move(defs)) {
  GrowMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
  EventMask |= evBroadcast;
  Update(hcNoContext);
}

const TPalette* TStatusLine::GetPalette() const { return &cpStatusLine; }

void TStatusLine::Update(uint16_t helpCtx) {
  HelpContext = helpCtx;
  const TStatusItem* items = nullptr;
  for (const TStatusDef* d = Defs.get(); d != nullptr; d = d->Next.get()) {
    if (helpCtx >= d->Min && helpCtx <= d->Max) {
      items = d->Items.get();
      break;
    }
  }
  if (items != Items) {
    Items = items;
    Pressed = nullptr;
    DrawView();
  }
}

void TStatusLine::Draw() {
  TDrawBuffer b;
  b.MoveChar(0, U' ', MapColor(menuColor::Normal), Size.X);
  int x = 0;
  for (const TStatusItem* item = Items; item != nullptr; item = item->Next.get()) {
    const int w = ItemWidth(*item);
    if (w == 0) continue;
    const bool enabled = CommandEnabled(item->Command);
    uint16_t colors = enabled ? menuColor::NormalPair : menuColor::DisabledPair;
    if (item == Pressed)
      colors = enabled ? menuColor::SelectedPair : menuColor::SelectedDisabledPair;
    const TAttrPair pair = GetColor(colors);
    b.MoveChar(x, U' ', pair.Normal, w);
    b.MoveCStr(x + 1, item->Text, pair);
    x += w;
  }
  WriteLine(0, 0, Size.X, 1, b);
}

const TStatusItem* TStatusLine::ItemAt(TPoint global) const {
  const TPoint p = MakeLocal(global);
  if (p.Y < 0 || p.Y >= Size.Y || p.X < 0 || p.X >= Size.X) return nullptr;
  int x = 0;
  for (const TStatusItem* item = Items; item != nullptr; item = item->Next.get()) {
    const int w = ItemWidth(*item);
    if (p.X >= x && p.X < x + w) return item;
    x += w;
  }
  return nullptr;
}

void TStatusLine::HandleEvent(TEvent& event) {
  switch (event.What) {
    case evKeyDown:
      for (const TStatusItem* item = Items; item != nullptr; item = item->Next.get()) {
        if (item->KeyCode != kb::NoKey && item->KeyCode == event.KeyDown.KeyCode &&
            CommandEnabled(item->Command)) {
          event = TEvent::Command(item->Command);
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
