// qzcode: writes coded scripts and turns them back into plain ones.
//   qzcode encode IN OUT   codes the script IN into OUT
//   qzcode decode IN OUT   turns the coded script IN back into OUT
//   qzcode --help | --version

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_writer.h"
#include "platform/text_file.h"
#include "platform/version.h"
#include "script/script_coding.h"

namespace {

constexpr int kUsageExit = 1;

void PrintUsage(std::FILE* to) {
  std::fprintf(to,
               "Aufruf mit :    QZCODE encode eingabe ausgabe   (Skript codieren)\n"
               "                QZCODE decode eingabe ausgabe   (codiertes Skript decodieren)\n");
}

void PrintHelp() {
  PrintUsage(stdout);
  std::printf(
      "                QZCODE --help | --version\n"
      "\n"
      "Ein codiertes Skript liest qzapp wie ein nicht codiertes. Die Ausgabedatei\n"
      "wird ersetzt. Mehr: man qzcode\n");
}

int ReportIoError(const char* what, const std::string& path, int error) {
  std::fprintf(stderr, "qzcode: Fehler beim %s von \"%s\" (Fehler %d: %s)\n", what, path.c_str(),
               error, std::strerror(error));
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
      std::fprintf(stderr,
                   "qzcode: \"%s\", Zeile %zu, Zeichen %zu: dieses Zeichen lässt sich nicht "
                   "codieren (es würde zum Zeilen- oder Textende). Nichts geschrieben.\n",
                   path.c_str(), i + 1, pos);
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
    std::fprintf(stderr, "qzcode: \"%s\" ist kein codiertes Skript. Nichts geschrieben.\n",
                 path.c_str());
    return false;
  }
  lines.erase(lines.begin());
  for (std::string& line : lines) UnshiftLine(line, kScriptCodingKey);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string_view(argv[1]) == "--help") {
    PrintHelp();
    return 0;
  }
  if (argc == 2 && std::string_view(argv[1]) == "--version") {
    std::printf("qzcode %s\n", kQzVersion);
    return 0;
  }
  if (argc != 4) {
    PrintUsage(stderr);
    return kUsageExit;
  }
  const std::string mode = argv[1];
  const std::string in = argv[2];
  const std::string out = argv[3];
  if (mode != "encode" && mode != "decode") {
    PrintUsage(stderr);
    return kUsageExit;
  }
  std::vector<std::string> lines;
  if (const int error = ReadLines(in, lines); error != 0) return ReportIoError("Lesen", in, error);
  const bool ok = mode == "encode" ? Encode(lines, in) : Decode(lines, in);
  if (!ok) return kUsageExit;
  if (const int error = WriteLines(out, lines); error != 0)
    return ReportIoError("Schreiben", out, error);
  return 0;
}
