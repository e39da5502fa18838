/*
 * Turns raw mouse reports into framework events, remembering the held buttons, the last cell and
 * the last press between calls. Feed handles what the terminal sends; Due produces the repeats of
 * a held button, for which the caller must keep asking, using MsUntilDue to know how long it may
 * wait.
 */
#include "framework/drivers/mouse_tracker.h"

std::vector<TEvent> TMouseTracker::Feed(TMouseAction action, uint8_t button, TPoint where,
                                        int64_t nowMs) {
  switch (action) {
    case TMouseAction::Press:
      return Press(button, where, nowMs);
    case TMouseAction::Release:
      return Release(button, where);
    case TMouseAction::Move:
      return Move(where);
    case TMouseAction::WheelUp:
      return Wheel(mwUp, where);
    case TMouseAction::WheelDown:
      return Wheel(mwDown, where);
  }
  return {};
}

std::vector<TEvent> TMouseTracker::Press(uint8_t button, TPoint where, int64_t nowMs) {
  if (button == 0) button = mbLeftButton;
  // Some terminals report a drag as repeated presses.
  if ((Buttons & button) != 0) return Move(where);
  // A double click needs the same button and the same cell, and a gap of exactly kDoubleClickMs
  // still counts.
  const bool doubleClick = HaveLastPress && LastButton == button && LastPressWhere == where &&
                           nowMs - LastPressTime <= kDoubleClickMs;
  // A double click does not start the next one: a third click is single.
  HaveLastPress = !doubleClick;
  LastButton = button;
  LastPressWhere = where;
  LastPressTime = nowMs;
  Buttons |= button;
  Where = where;
  // The first repeat waits for kAutoDelayMs, later ones for kAutoRepeatMs; pressing a second
  // button starts the delay again.
  NextAuto = nowMs + kAutoDelayMs;
  return {TEvent::MouseAt(evMouseDown, where, Buttons, doubleClick)};
}

std::vector<TEvent> TMouseTracker::Release(uint8_t button, TPoint where) {
  if (Buttons == 0) return {};
  // Button 0 releases everything. Otherwise one bit is cleared, and the event carries what is
  // still held: 3 without 1 leaves 2.
  Buttons = button == 0 ? 0 : static_cast<uint8_t>(Buttons & ~button);
  Where = where;
  return {TEvent::MouseAt(evMouseUp, where, Buttons)};
}

std::vector<TEvent> TMouseTracker::Move(TPoint where) {
  // Movement is reported only as a drag, and only when it reaches another cell.
  if (Buttons == 0 || where == Where) return {};
  Where = where;
  return {TEvent::MouseAt(evMouseMove, where, Buttons)};
}

std::vector<TEvent> TMouseTracker::Wheel(int direction, TPoint where) {
  TEvent e = TEvent::MouseAt(evMouseWheel, where, Buttons);
  // The wheel leaves Where alone, so repeats of a held button stay at their cell.
  e.Mouse.Wheel = direction;
  return {e};
}

bool TMouseTracker::Due(TEvent& event, int64_t nowMs) {
  if (Buttons == 0 || nowMs < NextAuto) return false;
  // Counted from now, so a late caller gets one event, not a burst.
  NextAuto = nowMs + kAutoRepeatMs;
  event = TEvent::MouseAt(evMouseAuto, Where, Buttons);
  return true;
}

int64_t TMouseTracker::MsUntilDue(int64_t nowMs) const {
  // -1 means that no repeat is pending, while 0 means one is due now.
  if (Buttons == 0) return -1;
  return NextAuto > nowMs ? NextAuto - nowMs : 0;
}

void TMouseTracker::Reset() {
  // The remaining fields may keep old values: they are not read until a new press has set them.
  Buttons = 0;
  HaveLastPress = false;
}
