#pragma once

#include <string>
#include <string_view>

#include "script/loader.h"
#include "script/script_object.h"

// A command line for the command interpreter. Executing it shows a short
// notice, hands the terminal to the interpreter, waits for it and reports a
// failure to start it.
class TDosCommand : public TScriptObject {
 public:
  TDosCommand(std::string_view command, bool clearScreen);

  uint16_t Execute() override;

  // "/C " followed by the script's command, or empty for an interactive shell.
  const std::string& GetCommandLine() const { return CommandLine; }
  bool ClearsScreen() const { return ClearScreen; }

 private:
  std::string CommandLine;
  bool ClearScreen;
};

// The reader of DOS sections.
void LoadDos(TScriptReader& script, TLoadContext& context);

// The text of the wait notice.
inline constexpr std::string_view kWaitNotice =
    "\x03" "Bitte warten Sie etwas, der Befehl wird ausgeführt !";
inline constexpr std::string_view kReturnHint = "Mit Exit kommen Sie zurück zur Anwendung";
