#include "commands/dos_command.h"

#include <array>
#include <cstdio>
#include <memory>

#include "framework/dialog.h"
#include "framework/message_box.h"
#include "framework/static_text.h"
#include "platform/key_wait.h"
#include "platform/process.h"
#include "platform/text.h"
#include "script/text_tools.h"

namespace {

constexpr std::string_view kTailPrefix = "/C ";
constexpr int kKeepScreenMs = 1000;

std::unique_ptr<TDialog> MakeWaitNotice() {
  auto notice = std::make_unique<TDialog>(TRect(20, 8, 60, 14), "Information");
  notice->Insert(
      std::make_unique<TStaticText>(TRect(5, 2, 35, 4), kCenterCode + std::string(kWaitNotice)));
  return notice;
}

void ShowError(const TView& from, std::string_view text) {
  MessageBox(from, kCenterCode + std::string(text), mfError | mfOKButton);
}

}  // namespace

TInterpreterCall PrepareCall(const std::string& commandLine, const TVariables& vars) {
  TInterpreterCall call;
  if (commandLine.empty()) {
    call.Interactive = true;
    return call;
  }
  std::string tail = commandLine;
  if (!ExpandVars(tail, vars, TExpandMode::Command)) {
    // A cut expansion ends at the limit; a shorter one stopped because the
    // values kept bringing in references.
    call.Refusal = text::CharCount(tail) >= text::kMaxChars ? kTooLongText : kEndlessText;
    return call;
  }
  // "/C command" becomes "-c command".
  call.Command = tail.rfind(kTailPrefix, 0) == 0 ? tail.substr(kTailPrefix.size()) : tail;
  return call;
}

std::string PauseLine(TPause pause, const TRunResult& result) {
  const bool failed = result.DosError == 0 && (result.Signal != 0 || result.ExitStatus != 0);
  if (pause == TPause::Never || (pause == TPause::OnFailure && !failed)) return "";
  std::string line = "\n";
  if (result.Signal != 0)
    line += "Der Befehl endete durch Signal " + SignalName(result.Signal) + ". ";
  else if (failed)
    line += "Der Befehl endete mit Status " + std::to_string(result.ExitStatus) + ". ";
  return line + std::string(kPressAnyKey);
}

TDosCommand::TDosCommand(TScriptHost& host, std::string_view command, bool clearScreen,
                         bool complete, TPause pause)
    : TScriptObject(host, TRect(0, 0, 0, 0), ""),
      ClearScreen(clearScreen),
      Complete(complete),
      Pause(pause),
      Wait(WaitMilliseconds),
      KeyWait(WaitForKeyOnTerminal) {
  Hide();
  if (command.empty()) return;
  const std::string line = std::string(kTailPrefix) + std::string(command);
  CommandLine = text::Cut(line);
  if (CommandLine.size() != line.size()) Complete = false;
}

uint16_t TDosCommand::Execute() {
  // The variables go into a copy, so the stored command keeps its references
  // for the next execution. The call is prepared before the terminal is
  // handed over: a command that cannot be built in full is never run.
  TInterpreterCall call = PrepareCall(CommandLine, Host.Vars());
  if (!Complete) call.Refusal = kTooLongText;
  if (!call.Refusal.empty()) {
    ShowError(Host.GetDesktop(), call.Refusal);
    return cmFailed;
  }

  TGroup& desktop = Host.GetDesktop();
  TView* notice = desktop.Insert(MakeWaitNotice());
  bool ok = false;
  try {
    Host.RepaintNow();
    ok = Run(call);
  } catch (...) {
    // Memory that runs out on the way leaves no notice on the desktop.
    desktop.Delete(notice);
    throw;
  }
  desktop.Delete(notice);
  return ok ? cmOK : cmFailed;
}

bool TDosCommand::Run(const TInterpreterCall& call) {
  Host.SuspendForChild(ClearScreen);
  TRunResult result{};
  try {
    result = RunHandedOver(call);
  } catch (...) {
    // The application takes the terminal back, so that the message about
    // what went wrong is seen.
    Host.ResumeAfterChild(ClearScreen);
    throw;
  }
  Host.ResumeAfterChild(ClearScreen);

  // Only a failed start is reported; the command's own exit status is not.
  const std::string error = DosErrorText(result.DosError, result.Errno);
  if (!error.empty()) ShowError(Host.GetDesktop(), error);
  return error.empty() && result.ExitStatus == 0 && result.Signal == 0;
}

TRunResult TDosCommand::RunHandedOver(const TInterpreterCall& call) {
  // Without clearing, the application's screen with the notice stays a
  // moment before the command writes over it.
  if (!ClearScreen) Wait(kKeepScreenMs);
  if (call.Interactive) {
    std::fputs(std::string(kReturnHint).c_str(), stdout);
    std::fflush(stdout);
  }
  const TRunResult result = RunInterpreter(InterpreterPath(), call.Command, call.Interactive);
  // The command's job is ended already; the terminal gets nothing more.
  if (result.TerminalLost) DieOfHangup();
  if (const std::string line = PauseLine(Pause, result); !line.empty()) KeyWait(line);
  return result;
}

namespace {

constexpr TKeySpec kClearKey{.Name = "CLEAR",
                             .Form = TValueForm::AsWritten,
                             .Repeatable = true,
                             .Allowed = kOnOffWords,
                             .Default = "ON"};
constexpr TKeySpec kCommandKey{.Name = "CMD", .Form = TValueForm::Quoted, .ExpandsVars = true};
constexpr std::array<std::string_view, 3> kPauseWords{"ON", "ERROR", "OFF"};
// ON and ERROR pause; any other value does not, as without the key.
constexpr TKeySpec kPauseKey{
    .Name = "PAUSE", .Form = TValueForm::AsWritten, .Allowed = kPauseWords, .Default = "OFF"};
constexpr std::array kDosKeys{kNrKey, kClearKey, kCommandKey, kPauseKey};

TPause PauseOf(std::string_view value) {
  if (value == "ON") return TPause::Always;
  if (value == "ERROR") return TPause::OnFailure;
  return TPause::Never;
}

}  // namespace

const TSectionSpec kDosSection{"DOS", kDosKeys};

void LoadDos(TScriptReader& script, TLoadContext& context) {
  TCommonKeys common(context);
  bool clear = true;
  bool complete = true;
  TPause pause = TPause::Never;
  std::string command;
  ReadSectionLines(script, kDosSection, [&](std::string_view key, std::string_view value) {
    if (common.Read(key, value)) return;
    if (key == kClearKey.Name) {
      // Only OFF switches; a later ON does not switch it back.
      if (value == "OFF") clear = false;
    } else if (key == kCommandKey.Name) {
      command = Unquote(value);
      // Only a line that the reader cut is incomplete; a missing closing
      // quote costs the command its last character, as any unquoted value.
      complete = !script.LastLineWasCut();
    } else if (key == kPauseKey.Name) {
      pause = PauseOf(value);
    }
  });
  context.StoreObject(
      common.Nr, std::make_unique<TDosCommand>(context.Host(), command, clear, complete, pause));
}
