// qzdbf: prints the lines that a DBFVIEW shows for a table, one per line.
//   qzdbf [--field TEXT] [--cond TEXT] [--sort] [--codepage N] FILE
// Exit codes: 0 all lines printed, 1 the table cannot be opened, 2 a wrong
// call, 3 the lines are incomplete (memory or a read error), 4 the output
// could not be written.

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/memory_budget.h"
#include "platform/text.h"
#include "platform/version.h"
#include "script/text_tools.h"
#include "viewers/dbf_columns.h"
#include "viewers/dbf_line_builder.h"
#include "viewers/dbf_table.h"
#include "viewers/open_failure.h"

namespace {

constexpr int kExitCannotOpen = 1;
constexpr int kExitUsage = 2;
constexpr int kExitIncomplete = 3;
constexpr int kExitWriteError = 4;

constexpr const char* kUsage =
    "Aufruf: qzdbf [--field TEXT] [--cond TEXT] [--sort] [--codepage N] DATEI\n";

void PrintHelp() {
  std::fputs(kUsage, stdout);
  std::fputs(
      "Gibt die Zeilen aus, die ein DBFVIEW für die dBASE-Tabelle DATEI zeigt,\n"
      "eine je Zeile, in UTF-8.\n"
      "\n"
      "  --field TEXT    die Spalten wie FIELD im Skript, z. B. '\"NAME\":20,\"ORT\":15'\n"
      "  --cond TEXT     die Bedingungen wie COND im Skript, z. B. '\"ORT\"=\"Berlin\"'\n"
      "  --sort          sortiert, gleiche Zeilen einmal (wie SORT=ON)\n"
      "  --codepage N    die Codepage der Tabelle (wie CODEPAGE=N), statt Byte 29\n"
      "  --help          diese Hilfe zeigen\n"
      "  --version       die Versionsnummer zeigen\n"
      "\n"
      "Endet mit 0, wenn alle Zeilen ausgegeben sind; 1, wenn die Tabelle sich nicht\n"
      "öffnen lässt; 2 bei falschem Aufruf; 3, wenn die Liste unvollständig ist.\n",
      stdout);
}

int UsageError(const std::string& what) {
  std::fprintf(stderr, "qzdbf: %s\n%s", what.c_str(), kUsage);
  return kExitUsage;
}

// A text from the command line in the form the script reader gives values:
// upper case and without blanks outside double quotes.
std::string AsScriptValue(std::string_view arg) {
  return StripOutsideQuotes(UpperOutsideQuotes(text::Cut(text::FromOutside(arg))), ' ');
}

// Whether a line holds a control character: a byte below 32, 127, or a C1
// control (U+0080 to U+009F, which UTF-8 writes as C2 80 to C2 9F). The
// lines are valid UTF-8.
bool NeedsGlyphs(std::string_view line) {
  // One pass without an early exit, which the compiler turns into vector
  // code; only a line that may hold one is looked at closely.
  bool maybe = false;
  for (const char c : line) {
    const auto b = static_cast<unsigned char>(c);
    maybe |= b < 0x20 || b == 0x7F || b == 0xC2;
  }
  if (!maybe) return false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const auto b = static_cast<unsigned char>(line[i]);
    if (b < 0x20 || b == 0x7F) return true;
    if (b == 0xC2 && i + 1 < line.size() && static_cast<unsigned char>(line[i + 1]) < 0xA0)
      return true;
  }
  return false;
}

// What the screen shows for a line: control characters as their glyphs, so
// that no byte of a table reaches a terminal as a control sequence.
void AppendShown(std::string& out, std::string_view line) {
  if (!NeedsGlyphs(line)) {
    out.append(line);
    out += '\n';
    return;
  }
  for (std::size_t pos = 0; pos < line.size();) {
    const auto b = static_cast<unsigned char>(line[pos]);
    if (b >= 0x20 && b != 0x7F && b < 0x80) {
      out += line[pos++];
      continue;
    }
    text::AppendUtf8(out, text::DisplayGlyph(text::DecodeNext(line, pos)));
  }
  out += '\n';
}

struct TOptions {
  std::string Field;
  std::string Cond;
  bool Sorted = false;
  int CodePage = 0;
  std::string File;
};

// 0 to go on, or the exit code (help and version print and end here).
int ParseArgs(int argc, char** argv, TOptions& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--help") {
      PrintHelp();
      return -1;
    }
    if (arg == "--version") {
      std::printf("qzdbf %s\n", kQzVersion);
      return -1;
    }
    if (arg == "--sort") {
      o.Sorted = true;
    } else if (arg == "--field" || arg == "--cond" || arg == "--codepage") {
      if (!hasValue) return UsageError(std::string(arg) + " braucht einen Wert.");
      const std::string_view value = argv[++i];
      if (arg == "--field") {
        o.Field = AsScriptValue(value);
      } else if (arg == "--cond") {
        o.Cond = AsScriptValue(value);
      } else {
        int n = 0;
        if (!ReadNumber(value, n) || n <= 0 || text::TCodePage(n).Number() != n)
          return UsageError("Unbekannte Codepage " + std::string(value) + ".");
        o.CodePage = n;
      }
    } else if (arg.starts_with("--") && arg != "--") {
      return UsageError("Unbekannte Option " + std::string(arg) + ".");
    } else {
      // After "--" the next argument is the file, even when it starts with "--".
      if (arg == "--" && hasValue) ++i;
      if (!o.File.empty()) return UsageError("Genau eine Datei angeben.");
      o.File = argv[i];
    }
  }
  if (o.File.empty()) return UsageError("Keine Datei angegeben.");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  TOptions options;
  if (const int code = ParseArgs(argc, argv, options); code != 0) return code < 0 ? 0 : code;

  TDbfTable table;
  if (!table.Open(options.File, options.CodePage)) {
    std::fprintf(stderr, "%s\n", CannotOpenText(options.File).c_str());
    return kExitCannotOpen;
  }
  const TDbfColumns columns = ParseColumns(options.Field);
  TDbfLines lines;
  const TDbfBuildResult result = BuildDbfLines(
      table, columns.Columns, ParseConditions(options.Cond), options.Sorted, MemoryBudget(), lines);
  std::string out;
  for (std::size_t i = 0; i < lines.Count(); ++i) {
    AppendShown(out, lines.At(i));
    if (out.size() >= 1 << 16) {
      std::fwrite(out.data(), 1, out.size(), stdout);
      out.clear();
    }
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::fprintf(stderr, "qzdbf: Fehler beim Schreiben der Ausgabe (%s)\n", std::strerror(errno));
    return kExitWriteError;
  }
  if (result != TDbfBuildResult::Complete) {
    std::fprintf(stderr, "%s\n", IncompleteText(result, options.File).c_str());
    return kExitIncomplete;
  }
  return 0;
}
