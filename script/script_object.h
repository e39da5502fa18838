#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "framework/dialog.h"
#include "script/script_host.h"

// A command from cmObjectBase on executes script object (command -
// cmObjectBase): the menu entries and the object table agree on it.
inline constexpr uint16_t cmObjectBase = 2000;
// A script's objects are numbered 0 to 100.
inline constexpr int kObjectSlots = 101;
// The result of an execution whose work failed.
inline constexpr uint16_t cmFailed = 1999;

// The base of every object that the script creates: a dialog with 100
// command slots (object numbers of its entries, 1 to 100) and the host it
// executes in.
class TScriptObject : public TDialog {
 public:
  static constexpr int kCommandSlots = 100;

  TScriptObject(TScriptHost& host, const TRect& bounds, std::string_view title);

  // Sets slot i (1 to 100); other indexes are ignored.
  void SetCommand(int i, int n);
  // Slot i, or 0 outside 1 to 100.
  int Command(int i) const;

  // How an execution that returned result ended: cmCancel is a cancel,
  // cmFailed a failure. Objects whose closing is their normal end (windows
  // and viewers) say Done whatever closed them.
  virtual TOutcome Outcome(uint16_t result) const;

 protected:
  TScriptHost& Host;

 private:
  std::array<int16_t, kCommandSlots> Commands{};
};
