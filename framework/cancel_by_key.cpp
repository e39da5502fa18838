/*
 * Lets the user stop long work from the keyboard: Begin rearms the time check, and Poll drains the
 * waiting input, answering false to stop and true to go on.
 */
#include "framework/cancel_by_key.h"

#include "framework/program.h"

bool TCancelByKey::Cancels(const TEvent& event) {
  if (event.What != evKeyDown) return false;
  const uint16_t key = event.KeyDown.KeyCode;
  return key == kb::Esc || key == kb::Ctrl('C');
}

void TCancelByKey::Begin(std::string_view /*what*/) { Looked = false; }

bool TCancelByKey::Poll(uint64_t /*done*/, uint64_t /*total*/) {
  const int64_t now = Program.NowMs();
  if (Looked && now - LastLookMs < kLookEveryMs) return true;
  Looked = true;
  LastLookMs = now;
  TEvent event;
  while (Program.Driver().PollEvent(event)) {
    if (Cancels(event)) return false;
    // Events behind a cancelling key are not read here; they stay in the driver.
    Program.HoldEvent(event);
  }
  return true;
}
