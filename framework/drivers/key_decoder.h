#pragma once

#include <cstdint>
#include <deque>

#include "framework/events.h"

// Turns what a terminal sends (characters, and function keys already named by
// terminfo) into the framework's key events. Alt + letter arrives as ESC
// followed by the letter; a lone ESC becomes Esc once nothing follows it
// within the ESC delay. An escape sequence that terminfo did not know
// (ESC [ ... final byte) is dropped whole rather than read as Esc and
// letters. Times are milliseconds of a steady clock, passed in
// so that the timing can be tested without a terminal.
class TKeyDecoder {
 public:
  static constexpr int kDefaultEscDelayMs = 50;

  // metaBit: the terminal sets bit 7 for Alt (only sensible in a one-byte
  // locale, where such bytes are not characters of their own).
  explicit TKeyDecoder(int escDelayMs = kDefaultEscDelayMs, bool metaBit = false);

  // A typed character, control characters included.
  void FeedChar(char32_t c, int64_t nowMs);
  // A function or editing key as a framework key code with its shift state.
  void FeedKey(uint16_t keyCode, uint8_t shift, int64_t nowMs);
  // Ends a pending ESC at once, as another kind of input (mouse, resize) came.
  void FlushPending();

  // The next decoded event, if one is ready at nowMs.
  bool Next(TEvent& event, int64_t nowMs);
  // Milliseconds until a pending ESC turns into Esc (or an unfinished
  // sequence is dropped); -1 when none waits.
  int64_t MsUntilDue(int64_t nowMs) const;

 private:
  void ExpirePending(int64_t nowMs);
  void DecodeChar(char32_t c, int64_t nowMs);
  bool ContinueSequence(char32_t c, int64_t nowMs);
  void EmitEsc();

  enum class TState { Idle, Esc, Sequence };

  int EscDelayMs;
  bool MetaBit;
  TState State = TState::Idle;
  int64_t EscTime = 0;  // of the ESC, or of the sequence's last byte
  std::deque<TEvent> Ready;
};
