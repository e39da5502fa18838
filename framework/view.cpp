/*
 * Gives views their geometry, clipping, colours, state changes and event access, largely by
 * walking the Owner chain. The root of the tree holds the canvas; without one, drawing has no
 * effect and reading yields an empty event. DrawView only requests a repaint, and cells reach the
 * screen buffer later through WriteLine. Event reads climb to the canvas, while Message calls a
 * receiver directly.
 */
#include "framework/view.h"

#include <algorithm>
#include <climits>

#include "framework/group.h"
#include "framework/palette.h"

TView::TView(const TRect& bounds) : Origin(bounds.A), Size(bounds.B - bounds.A) {}

TView::~TView() {
  if (Owner != nullptr) Owner->ForgetView(this);
}

TRect TView::GetBounds() const { return TRect(Origin, Origin + Size); }

TRect TView::GetExtent() const { return TRect(TPoint{0, 0}, Size); }

TRect TView::GetClipRectGlobal() const {
  const TPoint g = MakeGlobal(TPoint{0, 0});
  TRect clip(g, g + Size);
  for (const TView* o = Owner; o != nullptr; o = o->Owner) {
    const TPoint og = o->MakeGlobal(TPoint{0, 0});
    clip.Intersect(TRect(og, og + o->Size));
  }
  return clip;
}

TRect TView::VisibleExtent() const {
  TCanvas* canvas = Canvas();
  if (canvas == nullptr) return TRect();
  TRect shown = GetClipRectGlobal();
  shown.Intersect(TRect(0, 0, canvas->Buffer().Width(), canvas->Buffer().Height()));
  if (shown.Empty()) return TRect();
  const TPoint g = MakeGlobal(TPoint{0, 0});
  // Back to the view's own coordinates: a view 20 wide at screen column -5 shows columns 0 to 15,
  // which become 5 to 20.
  shown.Move(-g.X, -g.Y);
  return shown;
}

void TView::ChangeBounds(const TRect& bounds) {
  Origin = bounds.A;
  Size = bounds.B - bounds.A;
  DrawView();
}

// Only computes the new bounds; applying them is up to the caller. The owner must already have its
// new size, with delta as the change, because s - delta is taken as the old size.
void TView::CalcBounds(TRect& bounds, TPoint delta) {
  bounds = GetBounds();
  const TPoint s = Owner != nullptr ? Owner->Size : Size;
  if ((GrowMode & gfGrowRel) != 0) {
    // Moved or resized since the last resize: scale from the new place.
    if (!Anchor.Set || !(bounds == Anchor.Scaled)) Anchor = {bounds, s - delta, bounds, true};
    const TPoint old = Anchor.OwnerSize;
    auto scale = [](int v, int newSize, int oldSize) {
      // The product is formed in long long so that it cannot overflow int. An old size of 0 leaves
      // the edge where it was.
      return oldSize > 0 ? static_cast<int>(static_cast<long long>(v) * newSize / oldSize) : v;
    };
    // Scaling starts from the anchor, not from the last result, so rounding does not add up. An
    // edge at 15 in an owner 80 wide goes to 0 at width 1 and returns to 15 at width 80.
    const TRect& from = Anchor.Bounds;
    if ((GrowMode & gfGrowLoX) != 0) bounds.A.X = scale(from.A.X, s.X, old.X);
    if ((GrowMode & gfGrowHiX) != 0) bounds.B.X = scale(from.B.X, s.X, old.X);
    if ((GrowMode & gfGrowLoY) != 0) bounds.A.Y = scale(from.A.Y, s.Y, old.Y);
    if ((GrowMode & gfGrowHiY) != 0) bounds.B.Y = scale(from.B.Y, s.Y, old.Y);
  } else {
    // An edge without its flag stays put: both flags of an axis move the view, the high one alone
    // stretches it.
    if ((GrowMode & gfGrowLoX) != 0) bounds.A.X += delta.X;
    if ((GrowMode & gfGrowHiX) != 0) bounds.B.X += delta.X;
    if ((GrowMode & gfGrowLoY) != 0) bounds.A.Y += delta.Y;
    if ((GrowMode & gfGrowHiY) != 0) bounds.B.Y += delta.Y;
  }
  TPoint min;
  TPoint max;
  SizeLimits(min, max);
  // The inner max keeps the range valid for std::clamp when the owner is smaller than the minimum:
  // with min 16 and max 10 the width becomes 16. The top-left corner is kept.
  bounds.B.X = bounds.A.X + std::clamp(bounds.B.X - bounds.A.X, min.X, std::max(min.X, max.X));
  bounds.B.Y = bounds.A.Y + std::clamp(bounds.B.Y - bounds.A.Y, min.Y, std::max(min.Y, max.Y));
  // Stored after clamping, so that the next call finds the bounds unchanged if the caller applied
  // them as they are, and keeps the anchor.
  if ((GrowMode & gfGrowRel) != 0) Anchor.Scaled = bounds;
}

void TView::SizeLimits(TPoint& min, TPoint& max) {
  min = TPoint{0, 0};
  max = Owner != nullptr ? Owner->Size : TPoint{INT_MAX, INT_MAX};
}

// Limits the size but not the position, and calls ChangeBounds only for a real change.
void TView::Locate(TRect bounds) {
  TPoint min;
  TPoint max;
  SizeLimits(min, max);
  bounds.B.X = bounds.A.X + std::clamp(bounds.Width(), min.X, std::max(min.X, max.X));
  bounds.B.Y = bounds.A.Y + std::clamp(bounds.Height(), min.Y, std::max(min.Y, max.Y));
  if (!(bounds == GetBounds())) ChangeBounds(bounds);
}

TPoint TView::MakeGlobal(TPoint p) const {
  for (const TView* v = this; v != nullptr; v = v->Owner) p = p + v->Origin;
  return p;
}

TPoint TView::MakeLocal(TPoint p) const {
  for (const TView* v = this; v != nullptr; v = v->Owner) p = p - v->Origin;
  return p;
}

bool TView::MouseInView(TPoint global) const { return GetExtent().Contains(MakeLocal(global)); }

bool TView::ContainsMouse(const TEvent& event) const {
  return GetState(sfVisible) && MouseInView(event.Mouse.Where);
}

void TView::Draw() {
  TDrawBuffer b;
  b.MoveChar(0, U' ', MapColor(1), Size.X);
  WriteLine(0, 0, Size.X, Size.Y, b);
}

void TView::DrawView() {
  if (TCanvas* c = Canvas()) c->RequestRepaint();
}

const TPalette* TView::GetPalette() const { return nullptr; }

// Passes the index through each palette from this view up to the root; a view without a palette
// hands it on unchanged. With the palette {4, 5}, index 2 becomes 5, which the next palette above
// looks up as its fifth entry. An index of 0 or past a palette's end gives kErrorAttr.
uint8_t TView::MapColor(uint8_t index) const {
  uint8_t c = index;
  for (const TView* v = this; v != nullptr; v = v->Owner) {
    const TPalette* p = v->GetPalette();
    if (p == nullptr || p->empty()) continue;
    if (c == 0 || c > p->size()) return kErrorAttr;
    c = (*p)[c - 1];
  }
  return c;
}

TAttrPair TView::GetColor(uint16_t color) const {
  const auto lo = static_cast<uint8_t>(color & 0xFF);
  const auto hi = static_cast<uint8_t>(color >> 8);
  TAttrPair pair;
  pair.Normal = MapColor(lo);
  pair.Highlight = hi != 0 ? MapColor(hi) : pair.Normal;
  return pair;
}

void TView::WriteLine(int x, int y, int w, int h, const TDrawBuffer& buf) {
  TCanvas* canvas = Canvas();
  if (canvas == nullptr || w <= 0 || h <= 0) return;
  TScreenBuffer& screen = canvas->Buffer();
  TRect clip = GetClipRectGlobal();
  clip.Intersect(TRect(0, 0, screen.Width(), screen.Height()));
  if (clip.Empty()) return;
  // Only the rows and columns inside the clip are visited.
  const TPoint g = MakeGlobal(TPoint{x, y});
  const int firstRow = std::max(0, clip.A.Y - g.Y);
  const int endRow = std::min(h, clip.B.Y - g.Y);
  // Columns cut off on the left are skipped in buf as well: if the row starts at screen column -3,
  // buf[3] lands in column 0.
  const int firstCol = std::max(0, clip.A.X - g.X);
  const int endCol = std::min(w, clip.B.X - g.X);
  for (int r = firstRow; r < endRow; ++r)
    for (int c = firstCol; c < endCol; ++c) screen.At(g.X + c, g.Y + r) = buf[c];
}

bool TView::CursorPlace(TPoint& at) const {
  at = Cursor;
  return true;
}

void TView::SetCursor(int x, int y) {
  Cursor = TPoint{x, y};
  DrawView();
}

void TView::SetState(uint16_t aState, bool enable) {
  if (enable)
    State |= aState;
  else
    State = static_cast<uint16_t>(State & ~aState);
  // A view without an owner changes its flags but sends no broadcast and asks for no repaint.
  if (Owner == nullptr) return;
  if ((aState & sfVisible) != 0) {
    if (Owner->GetState(sfExposed)) SetState(sfExposed, enable);
    if (!enable && Owner->Current == this) Owner->SelectNext(false);
    // Still current after SelectNext means that no other view took over, so the owner is left with
    // none.
    if (!enable && Owner->Current == this) Owner->SetCurrent(nullptr);
  }
  if ((aState & sfFocused) != 0)
    Message(Owner, evBroadcast, enable ? cmReceivedFocus : cmReleasedFocus, this);
  DrawView();
}

void TView::Show() {
  if (!GetState(sfVisible)) SetState(sfVisible, true);
}

void TView::Hide() {
  if (GetState(sfVisible)) SetState(sfVisible, false);
}

void TView::Select() {
  if ((Options & ofSelectable) == 0 || Owner == nullptr) return;
  if ((Options & ofTopSelect) != 0) MakeFirst();
  Owner->SetCurrent(this);
}

void TView::MakeFirst() {
  if (Owner != nullptr) Owner->BringToFront(this);
}

bool TView::Valid(uint16_t /*command*/) { return true; }

void TView::HandleEvent(TEvent& event) {
  if (event.What != evMouseDown) return;
  if ((State & (sfSelected | sfDisabled)) == 0 && (Options & ofSelectable) != 0) {
    Select();
    // The click that selects a view is used up unless ofFirstClick is set. Overrides that call
    // this first must check event.What again before acting on the click.
    if ((Options & ofFirstClick) == 0) ClearEvent(event);
  }
}

void TView::ClearEvent(TEvent& event) {
  event.What = evNothing;
  // Message returns this view to the sender as the one that handled the event.
  event.Message.Info = this;
}

void TView::GetEvent(TEvent& event) {
  if (Owner != nullptr) {
    Owner->GetEvent(event);
  } else if (TCanvas* c = Canvas()) {
    c->GetEvent(event);
  } else {
    event = TEvent{};
  }
}

void TView::PutEvent(const TEvent& event) {
  if (Owner != nullptr)
    Owner->PutEvent(event);
  else if (TCanvas* c = Canvas())
    c->PutEvent(event);
}

// Events outside the mask are read and dropped while waiting. The last one stays in event, so the
// caller can read where the button was released.
bool TView::MouseEvent(TEvent& event, uint16_t mask) {
  do {
    GetEvent(event);
  } while ((event.What & (mask | evMouseUp)) == 0);
  return event.What != evMouseUp;
}

uint16_t TView::Execute() { return cmCancel; }

void TView::EndModal(uint16_t command) {
  // The check against this stops a modal view from calling itself without end; ending its own loop
  // is left to an override.
  if (TView* top = TopView(); top != nullptr && top != this) top->EndModal(command);
}

TView* TView::TopView() {
  TView* v = this;
  while (v != nullptr && !v->GetState(sfModal)) v = v->Owner;
  return v;
}

bool TView::CommandEnabled(uint16_t command) const {
  const TCanvas* c = Canvas();
  // Without a canvas there is no command set to ask, so the command counts as enabled.
  return c == nullptr || c->CommandEnabled(command);
}

TCanvas* TView::Canvas() const {
  const TView* root = this;
  while (root->Owner != nullptr) root = root->Owner;
  return root->RootCanvas;
}

TProgram* TView::Program() const {
  TCanvas* canvas = Canvas();
  return canvas != nullptr ? canvas->Program() : nullptr;
}

TView* Message(TView* receiver, uint16_t what, uint16_t command, TMessageInfo info) {
  if (receiver == nullptr) return nullptr;
  TEvent e;
  e.What = what;
  e.Message.Command = command;
  e.Message.Info = info;
  receiver->HandleEvent(e);
  return e.What == evNothing ? e.Message.Info.View() : nullptr;
}
