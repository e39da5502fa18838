// qzcode: writes coded scripts and turns them back into plain ones.
//   qzcode encode IN OUT   codes the script IN into OUT
//   qzcode decode IN OUT   turns the coded script IN back into OUT
//   qzcode --help | --version
// Exit codes: 0 the output was written, 1 a line that cannot be coded or an
// input that is not coded, 2 a wrong call, else the errno of a failed read
// or write.

#include <clocale>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "platform/command_line.h"
#include "platform/file_writer.h"
#include "platform/out_of_memory.h"
#include "platform/text_file.h"
#include "platform/tool_messages.h"
#include "platform/version.h"
#include "script/script_coding.h"

namespace {

constexpr std::string_view kProgram = "qzcode";
constexpr int kRefused = 1;
constexpr int kUsageExit = 2;

constexpr std::string_view kUsage =
    "Aufruf: qzcode encode EINGABE AUSGABE   (Skript codieren)\n"
    "        qzcode decode EINGABE AUSGABE   (codiertes Skript decodieren)\n";

void PrintHelp(const std::string& optionHelp) {
  std::fwrite(kUsage.data(), 1, kUsage.size(), stdout);
  std::fputs(
      "\n"
      "Ein codiertes Skript liest qzapp wie ein nicht codiertes. Die Codierung\n"
      "verschiebt nur die Zeichen, sie schützt das Skript nicht. Die Ausgabedatei\n"
      "wird ersetzt.\n"
      "\n",
      stdout);
  std::fputs(optionHelp.c_str(), stdout);
  std::fputs(
      "\n"
      "Endet mit 0, wenn die Ausgabe geschrieben ist; 1, wenn sich eine Zeile nicht\n"
      "codieren lässt oder die Eingabe nicht codiert ist; 2 bei falschem Aufruf;\n"
      "sonst mit der Fehlernummer des Systems, wenn Lesen oder Schreiben scheitert\n"
      "oder der Speicher nicht reicht (12).\n"
      "Mehr: man qzcode\n",
      stdout);
}

int ReportIoError(const char* what, const std::string& path, int error) {
  ReportError(kProgram, std::string("Fehler beim ") + what + " von „" + path + "“ (Fehler " +
                            std::to_string(error) + ": " + ErrorText(error) + ")");
  return error;
}

// Reads all lines of path into lines; 0 or the errno.
int ReadLines(const std::string& path, std::vector<std::string>& lines) {
  TTextFile file;
  if (const int error = file.Open(path); error != 0) return error;
  std::string raw;
  while (file.ReadLine(raw)) lines.push_back(raw);
  return file.Error();
}

// Writes the lines to path, each ending in LF; 0 or the errno.
int WriteLines(const std::string& path, const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + '\n';
  return WriteWholeFile(path, bytes);
}

// Codes every line; false (with a message) when a line cannot be coded.
bool Encode(std::vector<std::string>& lines, const std::string& path) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (const std::size_t pos = FirstUncodableByte(lines[i], kScriptCodingKey); pos != 0) {
      ReportError(kProgram, "„" + path + "“, Zeile " + std::to_string(i + 1) + ", Zeichen " +
                                std::to_string(pos) +
                                ": dieses Zeichen lässt sich nicht codieren (es würde zum "
                                "Zeilen- oder Textende). Nichts geschrieben.");
      return false;
    }
    ShiftLine(lines[i], kScriptCodingKey);
  }
  lines.insert(lines.begin(), std::string(kCodedScriptMark));
  return true;
}

// Drops the mark line and unshifts the rest; false (with a message) when
// the first line carries no mark.
bool Decode(std::vector<std::string>& lines, const std::string& path) {
  if (lines.empty() || !std::string_view(lines.front()).starts_with(kCodedScriptMark)) {
    ReportError(kProgram, "„" + path + "“ ist kein codiertes Skript. Nichts geschrieben.");
    return false;
  }
  lines.erase(lines.begin());
  for (std::string& line : lines) UnshiftLine(line, kScriptCodingKey);
  return true;
}

int Code(const std::string& mode, const std::string& in, const std::string& out) {
  std::vector<std::string> lines;
  if (const int error = ReadLines(in, lines); error != 0) return ReportIoError("Lesen", in, error);
  const bool ok = mode == "encode" ? Encode(lines, in) : Decode(lines, in);
  if (!ok) return kRefused;
  if (const int error = WriteLines(out, lines); error != 0)
    return ReportIoError("Schreiben", out, error);
  return 0;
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
  if (!line.Error.empty()) {
    ReportWrongCall(kProgram, line.Error, kUsage);
    return kUsageExit;
  }
  if (help || version) {
    if (help)
      PrintHelp(OptionHelp(options));
    else
      std::printf("qzcode %s\n", kQzVersion);
    return OutputError(kProgram);
  }
  const std::vector<std::string>& args = line.Operands;
  if (args.size() != 3) {
    ReportWrongCall(kProgram, "Drei Angaben nötig: encode oder decode, Eingabe, Ausgabe.", kUsage);
    return kUsageExit;
  }
  if (args[0] != "encode" && args[0] != "decode") {
    ReportWrongCall(kProgram, "Unbekannte Aufgabe " + args[0] + " (encode oder decode).", kUsage);
    return kUsageExit;
  }
  return Code(args[0], args[1], args[2]);
}

}  // namespace

int main(int argc, char** argv) {
  return RunGuardingMemory(kProgram, kExitOutOfMemory, [&] { return Run(argc, argv); });
}
