// qzcheck: reports the mistakes of scripts, one line each, as
//   file:line: warning: text
// Exit code 0 when clean, 1 when anything was reported, 2 when a script
// cannot be read. Runs nothing of the scripts.

#include <clocale>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "app/checker/script_checker.h"
#include "app/checker/table_fields.h"
#include "app/checker/value_checks.h"
#include "platform/directory.h"
#include "platform/text_bytes.h"
#include "platform/version.h"
#include "script/loader.h"

namespace {

constexpr int kClean = 0;
constexpr int kFindings = 1;
constexpr int kUnreadable = 2;

void PrintUsage(std::FILE* to) { std::fprintf(to, "Aufruf mit :    QZCHECK scriptdatei ...\n"); }

void PrintHelp() {
  PrintUsage(stdout);
  std::printf(
      "                QZCHECK --help | --version\n"
      "\n"
      "Liest jedes Skript so, wie qzapp es liest, und meldet jede Stelle, an der\n"
      "qzapp etwas anderes tun wird, als das Skript zu sagen scheint, als\n"
      "  datei:zeile: warning: text\n"
      "Führt nichts aus. Ende mit 0 ohne Meldung, 1 mit Meldungen, 2 wenn ein\n"
      "Skript nicht zu lesen ist. Mehr: man qzcheck\n");
}

// The script read as qzapp reads it, except that a script that cannot be
// opened is an error here: qzapp starts without it, the checker says so.
TTextBytes ReadScript(const std::string& path, int& error) {
  TTextBytes script = ReadTextBytes(path, kMaxScriptBytes);
  error = script.OpenError != 0 ? script.OpenError : script.ReadError;
  return script;
}

// Checks one script; false when it cannot be read.
bool CheckOne(const std::string& path, bool& findings) {
  int error = 0;
  const TTextBytes script = ReadScript(path, error);
  if (error != 0) {
    std::fprintf(stderr, "qzcheck: Kann Skript %s nicht lesen (Eingabefehler %d: %s)\n",
                 Shown(path).c_str(), error, std::strerror(error));
    return false;
  }
  const TCheckEnvironment here{[](const std::string& p) { return GetFileFacts(p).Exists; },
                               ReadTableFields};
  for (const TCheckWarning& w : CheckScriptText(script.Bytes, here)) {
    std::printf("%s:%d: warning: %s\n", path.c_str(), w.Line, Visible(w.Text).c_str());
    findings = true;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  if (argc == 2 && std::string_view(argv[1]) == "--help") {
    PrintHelp();
    return kClean;
  }
  if (argc == 2 && std::string_view(argv[1]) == "--version") {
    std::printf("qzcheck %s\n", kQzVersion);
    return kClean;
  }
  if (argc < 2) {
    PrintUsage(stderr);
    return kUnreadable;
  }
  bool findings = false;
  bool unreadable = false;
  for (int i = 1; i < argc; ++i)
    if (!CheckOne(argv[i], findings)) unreadable = true;
  if (unreadable) return kUnreadable;
  return findings ? kFindings : kClean;
}
