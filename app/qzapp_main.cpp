// qzapp: the script-driven menu shell. Started as "qzapp scriptfile".

#include <clocale>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/script_app.h"
#include "framework/drivers/terminal_driver.h"
#include "framework/translated.h"
#include "platform/program_directory.h"
#include "platform/text.h"
#include "platform/version.h"
#include "script/loader.h"

namespace {

void PrintUsage() {
  std::printf("\nQZ-Applikation QZ 1.0\n\nAufruf mit :    QZAPP scriptdatei\n\n");
}

void PrintHelp() {
  PrintUsage();
  std::printf(
      "Startet die Menüoberfläche, die in der Skriptdatei beschrieben ist.\n"
      "\n"
      "  --help      diese Hilfe zeigen\n"
      "  --version   die Versionsnummer zeigen\n"
      "\n"
      "Eine Datei, die --help oder --version heißt, startet man als ./--help.\n"
      "Skripte prüfen: qzcheck scriptdatei. Die Skriptsprache: man 5 qzapp-script\n");
}

void ReportInputError(const std::string& path, int error) {
  std::fprintf(stderr, "qzapp: Fehler beim Lesen der Skriptdatei \"%s\" (Eingabefehler %d: %s)\n",
               text::VisibleEscapes(path).c_str(), error, std::strerror(error));
}

}  // namespace

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  const std::string programDir = ProgramDirectory(argv[0]);
  if (!programDir.empty()) UseCatalogues(CatalogueDirectory(programDir));
  const std::string aboutText = ComposeAboutText();
  if (argc != 2) {
    PrintUsage();
    return 1;
  }
  const std::string path = argv[1];
  if (path == "--help") {
    PrintHelp();
    return 0;
  }
  if (path == "--version") {
    std::printf("qzapp %s\n", kQzVersion);
    return 0;
  }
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
    app.Run();
  } catch (const std::runtime_error& e) {
    // No usable terminal: nothing was drawn, say why.
    std::fprintf(stderr, "qzapp: %s\n", e.what());
    return 1;
  }
  return 0;
}
