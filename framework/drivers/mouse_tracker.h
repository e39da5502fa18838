#pragma once

#include <cstdint>
#include <vector>

#include "framework/events.h"

// What a terminal reports of the mouse.
enum class TMouseAction { Press, Release, Move, WheelUp, WheelDown };

// Turns mouse reports into the framework's mouse events: it knows which
// buttons are held, recognises double clicks (same button and cell within
// kDoubleClickMs) and produces evMouseAuto while a button is held: the first
// kAutoDelayMs after the press, then every kAutoRepeatMs. Times are
// milliseconds of a steady clock, passed in for testing.
class TMouseTracker {
 public:
  static constexpr int kDoubleClickMs = 400;
  static constexpr int kAutoDelayMs = 440;
  static constexpr int kAutoRepeatMs = 55;

  // button: an mb* bit, or 0 when the terminal does not say which one.
  std::vector<TEvent> Feed(TMouseAction action, uint8_t button, TPoint where, int64_t nowMs);
  // An evMouseAuto, if one is due at nowMs.
  bool Due(TEvent& event, int64_t nowMs);
  // Milliseconds until the next evMouseAuto; -1 while no button is held.
  int64_t MsUntilDue(int64_t nowMs) const;
  // Forgets held buttons and the last click (the terminal was handed away).
  void Reset();

  uint8_t Held() const { return Buttons; }

 private:
  std::vector<TEvent> Press(uint8_t button, TPoint where, int64_t nowMs);
  std::vector<TEvent> Release(uint8_t button, TPoint where);
  std::vector<TEvent> Move(TPoint where);
  std::vector<TEvent> Wheel(int direction, TPoint where);

  uint8_t Buttons = 0;
  TPoint Where;
  int64_t NextAuto = 0;
  // The last press that can still become the first half of a double click.
  bool HaveLastPress = false;
  uint8_t LastButton = 0;
  TPoint LastPressWhere;
  int64_t LastPressTime = 0;
};
