#include "commands/dos_command.h"

#include <cstdio>
#include <memory>

#include "framework/message_box.h"
#include "framework/program.h"
#include "framework/static_text.h"
#include "platform/process.h"
#include "platform/text.h"
#include "script/script_host.h"
#include "script/text_tools.h"
#include "script/variables.h"

namespace {

constexpr std::string_view kTailPrefix = "/C ";

std::unique_ptr<TDialog> MakeWaitNotice() {
  auto notice = std::make_unique<TDialog>(TRect(20, 8, 60, 14), "Information");
  notice->Insert(std::make_unique<TStaticText>(TRect(5, 2, 35, 4), std::string(kWaitNotice)));
  return notice;
}

void ShowError(const std::string& text) {
  MessageBox("\x03" + text, mfError | mfOKButton);
}

}  // namespace

TDosCommand::TDosCommand(std::string_view command, bool clearScreen)
    : TScriptObject(TRect(0, 0, 0, 0), ""), ClearScreen(clearScreen) {
  Hide();
  if (!command.empty()) CommandLine = text::Cut(std::string(kTailPrefix) + std::string(command));
}

uint16_t TDosCommand::Execute() {
  TScriptHost* host = ScriptHost();
  if (host == nullptr || Application == nullptr) return cmCancel;

  // The variables are inserted into a copy, so the stored command keeps its
  // references for the next execution. A command that does not fit is never
  // run cut off: that could be a different command.
  std::string tail = CommandLine;
  if (!ExpandVars(tail, host->Vars(), TExpandMode::Command)) {
    ShowError("Der Befehl ist mit den eingesetzten Werten länger als 255 Zeichen und wird nicht "
              "ausgeführt.");
    return cmCancel;
  }

  TDesktop* desktop = host->GetDesktop();
  TView* notice = desktop != nullptr ? desktop->Insert(MakeWaitNotice()) : nullptr;
  Application->Repaint();

  Application->Suspend(ClearScreen);
  if (!ClearScreen) WaitMilliseconds(1000);
  if (tail.empty()) {
    std::fputs(std::string(kReturnHint).c_str(), stdout);
    std::fflush(stdout);
  }
  // "/C command" becomes "-c command"; an empty tail starts the
  // interpreter interactively.
  const std::string command =
      tail.rfind(kTailPrefix, 0) == 0 ? tail.substr(kTailPrefix.size()) : tail;
  const TRunResult result = RunInterpreter(InterpreterPath(), command, tail.empty());
  Application->Resume(ClearScreen);

  const std::string error = DosErrorText(result.DosError, result.Errno);
  if (!error.empty()) ShowError(error);
  if (notice != nullptr) desktop->Delete(notice);
  return cmOK;
}

void LoadDos(TScriptReader& script, TLoadContext& context) {
  int nr = -1;
  bool clear = true;
  std::string command;
  ReadSectionLines(script, [&](const std::string& key, const std::string& value) {
    if (key == "NR") {
      nr = ParseNumber(value);
    } else if (key == "CLEAR") {
      // Only OFF switches; a later ON does not switch it back.
      if (value == "OFF") clear = false;
    } else if (key == "CMD") {
      command = Unquote(value);
    }
  });
  context.StoreObject(nr, std::make_unique<TDosCommand>(command, clear));
}
