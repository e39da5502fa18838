// qzcheck: reports the mistakes of scripts, one line each, as
//   file:line: warning: text
// Exit code 0 when clean, 1 when anything was reported, 2 when a script
// cannot be read, for a wrong call, or when the report cannot be written.
// Runs nothing of the scripts.

#include <clocale>
#include <cstdio>
#include <string>
#include <string_view>

#include "app/checker/script_checker.h"
#include "app/checker/table_fields.h"
#include "app/checker/value_checks.h"
#include "platform/command_line.h"
#include "platform/directory.h"
#include "platform/out_of_memory.h"
#include "platform/text_bytes.h"
#include "platform/tool_messages.h"
#include "platform/version.h"
#include "script/loader.h"

namespace {

constexpr std::string_view kProgram = "qzcheck";
constexpr int kClean = 0;
constexpr int kFindings = 1;
constexpr int kTrouble = 2;

constexpr std::string_view kUsage = "Aufruf: qzcheck SKRIPTDATEI...\n";

void PrintHelp(const std::string& optionHelp) {
  std::fwrite(kUsage.data(), 1, kUsage.size(), stdout);
  std::fputs(
      "\n"
      "Liest jedes Skript so, wie qzapp es liest, und meldet jede Stelle, an der\n"
      "qzapp etwas anderes tun wird, als das Skript zu sagen scheint, als\n"
      "  datei:zeile: warning: text\n"
      "Führt nichts aus.\n"
      "\n",
      stdout);
  std::fputs(optionHelp.c_str(), stdout);
  std::fputs(
      "\n"
      "Endet mit 0 ohne Meldung, 1 mit Meldungen, 2 wenn ein Skript nicht zu lesen\n"
      "ist, bei falschem Aufruf, wenn die Ausgabe sich nicht schreiben lässt oder\n"
      "der Speicher nicht reicht.\n"
      "Mehr: man qzcheck\n",
      stdout);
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
    ReportError(kProgram, "Kann Skript „" + path + "“ nicht lesen (Eingabefehler " +
                              std::to_string(error) + ": " + ErrorText(error) + ")");
    return false;
  }
  const TCheckEnvironment here{[](const std::string& p) { return GetFileFacts(p).Exists; },
                               ReadTableFields};
  for (const TCheckWarning& w : CheckScriptText(script.Bytes, here)) {
    std::printf("%s:%d: warning: %s\n", Visible(path).c_str(), w.Line, Visible(w.Text).c_str());
    findings = true;
  }
  return true;
}

int Run(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  bool help = false;
  bool version = false;
  const TCommandOption options[] = {
      HelpOption(help),
      VersionOption(version),
  };
  const TCommandLine line = ReadCommandLine(argc, argv, options);
  if (!line.Error.empty() || (!help && !version && line.Operands.empty())) {
    ReportWrongCall(kProgram, line.Error.empty() ? "Kein Skript angegeben." : line.Error, kUsage);
    return kTrouble;
  }
  if (help || version) {
    if (help)
      PrintHelp(OptionHelp(options));
    else
      std::printf("qzcheck %s\n", kQzVersion);
    return OutputError(kProgram) == 0 ? kClean : kTrouble;
  }
  bool findings = false;
  bool unreadable = false;
  for (const std::string& path : line.Operands) {
    if (!CheckOne(path, findings)) unreadable = true;
    // A report that cannot be written ends the checks while errno still
    // tells why.
    if (std::ferror(stdout)) break;
  }
  if (OutputError(kProgram) != 0 || unreadable) return kTrouble;
  return findings ? kFindings : kClean;
}

}  // namespace

int main(int argc, char** argv) {
  return RunGuardingMemory(kProgram, kTrouble, [&] { return Run(argc, argv); });
}
