// qzapp: the script-driven menu shell. Started as "qzapp scriptfile".

#include <clocale>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/script_app.h"
#include "framework/drivers/terminal_driver.h"
#include "framework/translated.h"
#include "platform/command_line.h"
#include "platform/out_of_memory.h"
#include "platform/program_directory.h"
#include "platform/tool_messages.h"
#include "platform/version.h"
#include "script/loader.h"

namespace {

constexpr std::string_view kProgram = "qzapp";
// After the usage text, and when no terminal can be used.
constexpr int kExitUsage = 1;

void PrintUsage() {
  std::printf("\nQZ-Applikation QZ 1.0\n\nAufruf mit :    QZAPP scriptdatei\n\n");
}

void PrintHelp(const std::string& optionHelp) {
  PrintUsage();
  std::fputs("Startet die Menüoberfläche, die in der Skriptdatei beschrieben ist.\n\n", stdout);
  std::fputs(optionHelp.c_str(), stdout);
  std::fputs(
      "\n"
      "Eine Skriptdatei, deren Name mit - beginnt, startet man als ./-name oder\n"
      "nach --. Endet mit 0 nach einem normalen Lauf, 1 nach dem Aufruftext und\n"
      "ohne Terminal, mit der Nummer des Eingabefehlers, wenn die Skriptdatei sich\n"
      "nicht lesen lässt, mit 12, wenn der Speicher nicht reicht.\n"
      "Skripte prüfen: qzcheck scriptdatei. Die Skriptsprache: man 5 qzapp-script\n",
      stdout);
}

void ReportInputError(const std::string& path, int error) {
  ReportError(kProgram, "Fehler beim Lesen der Skriptdatei \"" + path + "\" (Eingabefehler " +
                            std::to_string(error) + ": " + ErrorText(error) + ")");
}

// Reads the script's path from the command line: -1 to go on, or the exit
// code when the program ends here, after help, version or the usage text.
int ReadArguments(int argc, char** argv, std::string& path) {
  bool help = false;
  bool version = false;
  const TCommandOption options[] = {
      HelpOption(help),
      VersionOption(version),
  };
  const TCommandLine line = ReadCommandLine(argc, argv, options);
  if (line.Error.empty() && (help || version)) {
    if (help)
      PrintHelp(OptionHelp(options));
    else
      std::printf("qzapp %s\n", kQzVersion);
    return OutputError(kProgram) == 0 ? 0 : kExitUsage;
  }
  if (!line.Error.empty()) ReportError(kProgram, line.Error);
  if (!line.Error.empty() || line.Operands.size() != 1) {
    PrintUsage();
    OutputError(kProgram);
    return kExitUsage;
  }
  path = line.Operands.front();
  return -1;
}

int Run(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  const std::string programDir = ProgramDirectory(argv[0]);
  if (!programDir.empty()) UseCatalogues(CatalogueDirectory(programDir));
  const std::string aboutText = ComposeAboutText();
  std::string path;
  if (const int code = ReadArguments(argc, argv, path); code >= 0) return code;
  // The script is read whole before the terminal is taken over: a script
  // that never ends or never opens leaves the plain terminal, where Ctrl-C
  // works, and an input error is reported there.
  const TScriptText script = ReadScriptFile(path);
  if (script.Error != 0) {
    ReportInputError(path, script.Error);
    return script.Error;
  }
  try {
    TScriptApp app(std::make_unique<TTerminalDriver>(), aboutText);
    app.LoadScriptText(script.Bytes);
    if (script.OpenError != 0) app.TellScriptNotOpened(path, script.OpenError);
    app.Run();
  } catch (const std::runtime_error& e) {
    // No usable terminal: nothing was drawn, say why.
    ReportError(kProgram, e.what());
    return kExitUsage;
  }
  return 0;
}

}  // namespace

// Memory that runs out where no view can take it ends the program here,
// after the application has restored the terminal.
int main(int argc, char** argv) {
  return RunGuardingMemory(kProgram, kExitOutOfMemory, [&] { return Run(argc, argv); });
}
