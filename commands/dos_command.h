#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "script/loader.h"
#include "script/script_object.h"
#include "script/variables.h"

struct TRunResult;

// What the interpreter gets for one execution of a command line.
struct TInterpreterCall {
  bool Interactive = false;  // no command: the interpreter runs at its prompt
  std::string Command;       // the text after -c
  std::string Refusal;       // not empty: nothing is run, and this tells the user why
};

// Builds the call for a stored command line ("/C " + command, or empty) with
// the variables inserted as they are now; names are escaped for the shell.
// A line that does not expand in full is refused, never run cut off.
TInterpreterCall PrepareCall(const std::string& commandLine, const TVariables& vars);

// When the user reads the plain terminal after a command, before the
// application takes the screen back.
enum class TPause {
  Never,      // the screen comes back at once
  Always,     // after every command
  OnFailure,  // when the command ended with a non-zero status or a signal
};

// The line the user reads before pressing a key, with the status of a
// failed command; empty when there is no pause.
std::string PauseLine(TPause pause, const TRunResult& result);

// A command line for the command interpreter. Executing it shows a short
// notice, hands the terminal to the interpreter, waits for it and reports a
// failure to start it.
class TDosCommand : public TScriptObject {
 public:
  // complete is false when the script's command text was cut on reading.
  TDosCommand(TScriptHost& host, std::string_view command, bool clearScreen, bool complete = true,
              TPause pause = TPause::Never);

  // cmFailed when the command was not run or ended with a non-zero status
  // or a signal, else cmOK.
  uint16_t Execute() override;

  // "/C " followed by the script's command, or empty for an interactive shell.
  const std::string& GetCommandLine() const { return CommandLine; }
  bool ClearsScreen() const { return ClearScreen; }
  TPause PauseMode() const { return Pause; }

  // The pause before a CLEAR=OFF command writes over the screen, in
  // milliseconds; it sleeps unless a test hands in one that does not.
  using TWait = std::function<void(int milliseconds)>;
  void SetWait(TWait wait) { Wait = std::move(wait); }
  // The wait for a key on the plain terminal; tests hand in one that only
  // notes the line.
  using TKeyWait = std::function<void(std::string_view line)>;
  void SetKeyWait(TKeyWait keyWait) { KeyWait = std::move(keyWait); }

 private:
  // True when the command ran and ended well.
  bool Run(const TInterpreterCall& call);
  // What Run does while the interpreter has the terminal.
  TRunResult RunHandedOver(const TInterpreterCall& call);

  std::string CommandLine;
  bool ClearScreen;
  // False when the command did not fit: it is refused at every execution.
  bool Complete;
  TPause Pause;
  TWait Wait;
  TKeyWait KeyWait;
};

// The keys of DOS, as its reader takes them.
extern const TSectionSpec kDosSection;
// The reader of DOS sections.
void LoadDos(TScriptReader& script, TLoadContext& context);

// The text of the wait notice, shown centred.
inline constexpr std::string_view kWaitNotice =
    "Bitte warten Sie etwas, der Befehl wird ausgeführt !";
inline constexpr std::string_view kReturnHint = "Mit Exit kommen Sie zurück zur Anwendung";
inline constexpr std::string_view kPressAnyKey = "Weiter mit einer beliebigen Taste …";
// Why a command is not run.
inline constexpr std::string_view kTooLongText =
    "Der Befehl ist länger als 255 Zeichen und wird nicht ausgeführt.";
inline constexpr std::string_view kEndlessText =
    "Die Variablen des Befehls verweisen immer wieder aufeinander; der Befehl wird nicht "
    "ausgeführt.";
