// Loads arbitrary bytes as a script into the application on the headless
// driver, then opens every object once at a screen size taken from the
// input and closes it with Esc. A crash, a sanitizer report or an object
// that does not close (the headless driver throws when it runs out of
// events) is a finding.
//
// Commands are prepared but never run: the fuzzer must not start a shell.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "app/script_app.h"
#include "commands/dos_command.h"
#include "framework/drivers/headless_driver.h"
#include "tests/support/command_context.h"

namespace {

// Presses Esc as long as the run it belongs to goes on, up to a limit: a
// batch of batches may open thousands of dialogs, but a dialog that never
// closes makes the driver run dry.
void PushCloser(THeadlessDriver& driver, const int& currentRun, int run, int roundsLeft) {
  driver.PushAction([&driver, &currentRun, run, roundsLeft] {
    if (run != currentRun || roundsLeft == 0) return;
    driver.PushKey(kb::Esc);
    if (roundsLeft % 4 == 0) driver.PushKey(kb::AltX);
    PushCloser(driver, currentRun, run, roundsLeft - 1);
  });
}

constexpr int kCloserRounds = 100000;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  auto owned = std::make_unique<THeadlessDriver>(80, 25);
  THeadlessDriver& driver = *owned;
  TScriptApp app(std::move(owned), ComposeAboutText());
  app.RegisterSection("DOS", [](TScriptReader& reader, TLoadContext& ctx) {
    TCommandContext noCommands(ctx, false);
    LoadDos(reader, noCommands);
  });
  app.LoadScriptText(std::string_view(reinterpret_cast<const char*>(data), size));

  // The last two bytes give a screen size from 1 x 1 to 128 x 64.
  const int width = size > 1 ? data[size - 2] % 128 + 1 : 80;
  const int height = size > 0 ? data[size - 1] % 64 + 1 : 25;
  driver.Resize(width, height);
  int run = 0;
  for (int n = 0; n < TScriptApp::kSlots; ++n) {
    if (app.Object(n) == nullptr) continue;
    ++run;
    PushCloser(driver, run, run, kCloserRounds);
    app.ExecuteObject(n);
  }
  // The menu bar with everything the script added, opened and closed.
  driver.PushKey(kb::F10);
  driver.PushKey(kb::Down);
  ++run;
  PushCloser(driver, run, run, kCloserRounds);
  app.Run();
  ++run;
  return 0;
}
