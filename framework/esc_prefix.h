#pragma once

#include <cstdint>

#include "framework/events.h"

// The keyboard fallback for terminals that keep Alt or F10 for themselves:
// where a lone Esc means nothing (the program waits at its menu bar, no
// pull-down is open and no object runs), Esc followed within about a second
// by a letter, a digit, the space or an F-key acts as Alt + that key, at the
// speed a person types. The key decoder's short ESC delay stays for the
// Alt sequences that terminals send.
class TEscPrefix {
 public:
  static constexpr int64_t kWindowMs = 1000;

  // Remembers an Esc that nothing took.
  void Arm(int64_t nowMs);
  // Turns the key after an armed Esc into its Alt form; true when it did.
  // Every key or mouse event ends the wait.
  bool Apply(TEvent& event, int64_t nowMs);

 private:
  bool Armed = false;
  int64_t ArmedAt = 0;
};

// Turns a key into Alt + that key: a letter or digit into its Alt key code,
// the space into kb::AltSpace, an F-key gets the Alt state. False for every
// other key, and for one that already has Alt or Ctrl.
bool ToAltKey(TKeyEvent& key);
