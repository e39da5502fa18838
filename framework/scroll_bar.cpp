#include "framework/scroll_bar.h"

#include <algorithm>

#include "framework/group.h"
#include "framework/palette.h"

TScrollBar::TScrollBar(const TRect& bounds) : TView(bounds), IsVertical(bounds.Width() == 1) {
  EventMask |= evMouseWheel;
  GrowMode = IsVertical ? (gfGrowLoX | gfGrowHiX | gfGrowHiY) : (gfGrowLoY | gfGrowHiX | gfGrowHiY);
}

const TPalette* TScrollBar::GetPalette() const { return &cpScrollBar; }

int TScrollBar::Length() const { return IsVertical ? Size.Y : Size.X; }

// The thumb's cell, between the two arrows, placed proportionally.
int TScrollBar::ThumbPos() const {
  const int track = Length() - 3;
  if (track <= 0 || Max <= Min) return 1;
  const long long range = static_cast<long long>(Max) - Min;
  const long long offset = static_cast<long long>(Value) - Min;
  return static_cast<int>((offset * track + range / 2) / range) + 1;
}

void TScrollBar::Draw() {
  const int len = Length();
  if (len <= 0) return;
  const uint8_t page = MapColor(scrollBarColor::Page);
  const uint8_t arrows = MapColor(scrollBarColor::Arrows);
  TDrawBuffer b;
  b.MoveChar(0, U'▒', page, len);
  b.MoveChar(0, IsVertical ? U'▲' : U'◄', arrows, 1);
  if (len >= 2) b.MoveChar(len - 1, IsVertical ? U'▼' : U'►', arrows, 1);
  if (len >= 3) b.MoveChar(ThumbPos(), U'■', MapColor(scrollBarColor::Thumb), 1);
  if (IsVertical) {
    const TRect shown = VisibleExtent();
    for (int y = std::max(0, shown.A.Y); y < std::min(len, shown.B.Y); ++y) {
      TDrawBuffer cell;
      cell.MoveChar(0, b[y].Ch, b[y].Attr, Size.X);
      WriteLine(0, y, Size.X, 1, cell);
    }
  } else {
    WriteLine(0, 0, Size.X, Size.Y, b);
  }
}

void TScrollBar::SetParams(int value, int min, int max, int pgStep, int arStep) {
  max = std::max(max, min);
  value = std::clamp(value, min, max);
  const bool changed = value != Value;
  if (changed || min != Min || max != Max) DrawView();
  Value = value;
  Min = min;
  Max = max;
  PgStep = pgStep;
  ArStep = arStep;
  if (changed) ScrollDraw();
}

void TScrollBar::SetRange(int min, int max) { SetParams(Value, min, max, PgStep, ArStep); }

void TScrollBar::SetStep(int pgStep, int arStep) { SetParams(Value, Min, Max, pgStep, arStep); }

void TScrollBar::SetValue(int value) { SetParams(value, Min, Max, PgStep, ArStep); }

void TScrollBar::ScrollDraw() { Message(Owner, evBroadcast, cmScrollBarChanged, this); }

int TScrollBar::CoordOf(TPoint local) const { return IsVertical ? local.Y : local.X; }

TScrollBar::TPart TScrollBar::PartAt(int coord) const {
  const int len = Length();
  if (coord <= 0) return TPart::ArrowBack;
  if (coord >= len - 1) return TPart::ArrowForward;
  const int thumb = ThumbPos();
  if (coord < thumb) return TPart::PageBack;
  if (coord > thumb) return TPart::PageForward;
  return TPart::Thumb;
}

int TScrollBar::StepOf(TPart part) const {
  switch (part) {
    case TPart::ArrowBack:
      return -ArStep;
    case TPart::ArrowForward:
      return ArStep;
    case TPart::PageBack:
      return -PgStep;
    case TPart::PageForward:
      return PgStep;
    case TPart::Thumb:
      break;
  }
  return 0;
}

// Steps once, then again on every auto-repeat while the mouse stays over
// the same part of the bar.
void TScrollBar::TrackStep(TEvent& event, TPart part) {
  SetValue(Value + StepOf(part));
  while (MouseEvent(event, evMouseAuto)) {
    if (!MouseInView(event.Mouse.Where)) continue;
    if (PartAt(CoordOf(MakeLocal(event.Mouse.Where))) == part) SetValue(Value + StepOf(part));
  }
}

// Drags the thumb: its cell along the track gives Value proportionally, in
// the range as it is at each move (the owner may widen it meanwhile).
void TScrollBar::TrackThumb(TEvent& event) {
  const int track = Length() - 3;
  do {
    const long long range = static_cast<long long>(Max) - Min;
    if (track > 0) {
      const int pos = std::clamp(CoordOf(MakeLocal(event.Mouse.Where)), 1, track + 1);
      SetValue(Min + static_cast<int>(((pos - 1) * range + track / 2) / track));
    }
  } while (MouseEvent(event, evMouseMove));
}

bool TScrollBar::HandleKey(const TKeyEvent& key) {
  int value = Value;
  if (IsVertical) {
    switch (key.KeyCode) {
      case kb::Up:
        value -= ArStep;
        break;
      case kb::Down:
        value += ArStep;
        break;
      case kb::PgUp:
        value -= PgStep;
        break;
      case kb::PgDn:
        value += PgStep;
        break;
      case kb::CtrlPgUp:
        value = Min;
        break;
      case kb::CtrlPgDn:
        value = Max;
        break;
      default:
        return false;
    }
  } else {
    switch (key.KeyCode) {
      case kb::Left:
        value -= ArStep;
        break;
      case kb::Right:
        value += ArStep;
        break;
      case kb::CtrlLeft:
        value -= PgStep;
        break;
      case kb::CtrlRight:
        value += PgStep;
        break;
      case kb::Home:
        value = Min;
        break;
      case kb::End:
        value = Max;
        break;
      default:
        return false;
    }
  }
  SetValue(value);
  return true;
}

void TScrollBar::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  switch (event.What) {
    case evMouseDown: {
      Message(Owner, evBroadcast, cmScrollBarClicked, this);
      const TPart part = PartAt(CoordOf(MakeLocal(event.Mouse.Where)));
      if (part == TPart::Thumb)
        TrackThumb(event);
      else
        TrackStep(event, part);
      ClearEvent(event);
      break;
    }
    case evMouseWheel:
      SetValue(Value + event.Mouse.Wheel * ArStep);
      ClearEvent(event);
      break;
    case evKeyDown:
      if (GetState(sfVisible) && HandleKey(event.KeyDown)) ClearEvent(event);
      break;
    default:
      break;
  }
}
