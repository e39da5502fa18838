/*
 * Joins an Esc and the key after it into one Alt key: Arm notes the time, Apply ends the wait and
 * rewrites the event through ToAltKey. Both times must come from the same clock.
 */
#include "framework/esc_prefix.h"

namespace {

bool IsFunctionKey(uint16_t keyCode) {
  return (keyCode & 0xFF) == 0 && keyCode >= kb::F1 && keyCode <= kb::F10;
}

bool IsAsciiLetterOrDigit(uint8_t c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

}  // namespace

bool ToAltKey(TKeyEvent& key) {
  if ((key.ControlKeyState & (kb::AltState | kb::CtrlState)) != 0) return false;
  if (IsFunctionKey(key.KeyCode)) {
    key.ControlKeyState |= kb::AltState;
    return true;
  }
  const uint8_t c = key.CharCode();
  uint16_t alt = 0;
  if (c == ' ')
    alt = kb::AltSpace;
  else if (IsAsciiLetterOrDigit(c))
    alt = kb::AltCode(static_cast<char>(c));
  if (alt == 0) return false;
  key.KeyCode = alt;
  // Assigned, not or-ed, so the Shift of a capital letter is dropped.
  key.ControlKeyState = kb::AltState;
  key.Text.clear();
  return true;
}

void TEscPrefix::Arm(int64_t nowMs) {
  Armed = true;
  ArmedAt = nowMs;
}

bool TEscPrefix::Apply(TEvent& event, int64_t nowMs) {
  if (!Armed || (event.What & (evKeyDown | evMouseDown)) == 0) return false;
  Armed = false;
  // The limit itself still counts: armed at 5000, a key at 6000 is turned, one at 6001 is not.
  if (event.What != evKeyDown || nowMs - ArmedAt > kWindowMs) return false;
  return ToAltKey(event.KeyDown);
}
