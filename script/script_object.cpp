/*
 * Keeps a script object's command slots and translates its dialog result into an outcome.
 */
#include "script/script_object.h"

TScriptObject::TScriptObject(TScriptHost& host, const TRect& bounds, std::string_view title)
    : TDialog(bounds, title), Host(host) {}

void TScriptObject::SetCommand(int i, int n) {
  // Slot 100 is stored at index 99.
  if (i >= 1 && i <= kCommandSlots)
    Commands[static_cast<std::size_t>(i - 1)] = static_cast<int16_t>(n);
}

int TScriptObject::Command(int i) const {
  if (i < 1 || i > kCommandSlots) return 0;
  return Commands[static_cast<std::size_t>(i - 1)];
}

TOutcome TScriptObject::Outcome(uint16_t result) const {
  if (result == cmCancel) return TOutcome::Cancelled;
  if (result == cmFailed) return TOutcome::Failed;
  // Every result other than those two counts as a normal end.
  return TOutcome::Done;
}
