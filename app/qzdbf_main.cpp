// qzdbf: prints the lines that a DBFVIEW shows for a table, one per line.
//   qzdbf [OPTION]... FILE
// Exit codes: 0 all lines printed, 1 the table cannot be opened, 2 a wrong
// call, 3 the lines are incomplete (memory or a read error), 4 the output
// could not be written.

#include <array>
#include <clocale>
#include <cstddef>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/command_line.h"
#include "platform/memory_budget.h"
#include "platform/out_of_memory.h"
#include "platform/text.h"
#include "platform/tool_messages.h"
#include "platform/version.h"
#include "script/text_tools.h"
#include "viewers/dbf_columns.h"
#include "viewers/dbf_export.h"
#include "viewers/dbf_line_builder.h"
#include "viewers/dbf_record_values.h"
#include "viewers/dbf_table.h"
#include "viewers/open_failure.h"

namespace {

constexpr int kExitCannotOpen = 1;
constexpr int kExitUsage = 2;
constexpr int kExitIncomplete = 3;
constexpr int kExitWriteError = 4;

constexpr std::string_view kProgram = "qzdbf";
// How much of a memo csv, tsv and json take.
constexpr std::size_t kExportMemoBytes = std::size_t{64} * 1024;
constexpr const char* kUsage = "Aufruf: qzdbf [OPTION]... DATEI\n";

int UsageError(const std::string& what) {
  ReportWrongCall(kProgram, what, kUsage);
  return kExitUsage;
}

// A text from the command line in the form the script reader gives values:
// upper case and without blanks outside double quotes.
std::string AsScriptValue(std::string_view arg) {
  return StripOutsideQuotes(UpperOutsideQuotes(text::Cut(text::FromOutside(arg))), ' ');
}

// The bytes that may start a control character: the ASCII controls, and
// 0xC2, with which UTF-8 writes the C1 controls (C2 80 to C2 9F). A table,
// as every byte of every line is looked up.
constexpr std::array<bool, 256> kMayStartControl = [] {
  std::array<bool, 256> table{};
  for (std::size_t b = 0; b < table.size(); ++b) table[b] = b < 0x20 || b == 0x7F || b == 0xC2;
  return table;
}();

// What the screen shows for a line: control characters as their glyphs, so
// that no byte of a table reaches a terminal as a control sequence. The lines
// are valid UTF-8; what lies between two such bytes is copied whole.
void AppendShown(std::string& out, std::string_view line) {
  std::size_t pos = 0;
  while (pos < line.size()) {
    std::size_t end = pos;
    while (end < line.size() && !kMayStartControl[static_cast<unsigned char>(line[end])]) ++end;
    out.append(line, pos, end - pos);
    pos = end;
    if (pos < line.size()) text::AppendUtf8(out, text::DisplayGlyph(text::DecodeNext(line, pos)));
  }
  out += '\n';
}

struct TOptions {
  std::string Field;
  std::string Cond;
  TDbfOrder Order = TDbfOrder::Records;
  bool Header = false;
  bool AllFields = false;
  bool Memo = false;
  TDbfFormat Format = TDbfFormat::Lines;
  int CodePage = 0;
  std::string File;
};

// Takes an option's text into a field, read like a script value.
auto IntoScriptValue(std::string& into) {
  return [&into](std::string_view value) {
    into = AsScriptValue(value);
    return std::string();
  };
}

std::string TakeFormat(std::string_view value, TDbfFormat& format) {
  const std::optional<TDbfFormat> named = DbfFormatNamed(value);
  if (!named) return "Unbekanntes Format " + std::string(value) + " (csv, tsv, json oder lines).";
  format = *named;
  return {};
}

std::string TakeOrder(std::string_view value, TDbfOrder& order) {
  if (value.empty()) {
    order = TDbfOrder::Bytes;
  } else if (value == "de") {
    order = TDbfOrder::German;
  } else {
    return "Unbekannte Sortierung " + std::string(value) + " (nur de).";
  }
  return {};
}

std::string TakeCodePage(std::string_view value, int& codePage) {
  int n = 0;
  if (!ReadNumber(value, n) || n <= 0 || text::TCodePage(n).Number() != n)
    return "Unbekannte Codepage " + std::string(value) + ".";
  codePage = n;
  return {};
}

void PrintHelp(const std::string& optionHelp) {
  std::fputs(kUsage, stdout);
  std::fputs(
      "Gibt die Zeilen aus, die ein DBFVIEW für die dBASE-Tabelle DATEI zeigt,\n"
      "eine je Zeile, in UTF-8.\n"
      "\n",
      stdout);
  std::fputs(optionHelp.c_str(), stdout);
  std::fputs(
      "\n"
      "Endet mit 0, wenn alle Zeilen ausgegeben sind; 1, wenn die Tabelle sich nicht\n"
      "öffnen lässt; 2 bei falschem Aufruf; 3, wenn die Liste unvollständig ist\n"
      "oder der Speicher nicht reicht;\n"
      "4, wenn die Ausgabe sich nicht schreiben lässt.\n",
      stdout);
}

// Ends a program that printed its help or version: 0, or 4 when that could
// not be written.
int Printed() { return OutputError(kProgram) == 0 ? 0 : kExitWriteError; }

// -1 to go on, or the exit code (help and version print and end here).
int ParseArgs(int argc, char** argv, TOptions& o) {
  bool help = false;
  bool version = false;
  const TCommandOption options[] = {
      {"field", 0, TOptionValue::Required, IntoScriptValue(o.Field), "TEXT",
       "die Spalten wie FIELD im Skript, z. B. '\"NAME\":20,\"ORT\":15'"},
      {"cond", 0, TOptionValue::Required, IntoScriptValue(o.Cond), "TEXT",
       "die Bedingungen wie COND im Skript, z. B. '\"ORT\"=\"Berlin\"'"},
      {"sort", 0, TOptionValue::Optional,
       [&o](std::string_view v) { return TakeOrder(v, o.Order); }, "de",
       "sortiert, gleiche Zeilen einmal: nach Bytes (SORT=ON), =de deutsch (SORT=DE)"},
      FlagOption("header", 0, o.Header, "zuerst eine Zeile mit den Feldnamen (wie HEADER=ON)"),
      FlagOption("all-fields", 0, o.AllFields, "alle Felder der Tabelle, ohne --field"),
      FlagOption("memo", 0, o.Memo, "Memofelder mit ihrem Text (wie MEMO=ON)"),
      {"format", 0, TOptionValue::Required,
       [&o](std::string_view v) { return TakeFormat(v, o.Format); }, "FORM",
       "csv, tsv, json oder lines (die Zeilen der Ansicht, so ohne --format)"},
      {"codepage", 0, TOptionValue::Required,
       [&o](std::string_view v) { return TakeCodePage(v, o.CodePage); }, "N",
       "die Codepage der Tabelle (wie CODEPAGE=N), statt Byte 29"},
      HelpOption(help),
      VersionOption(version),
  };
  const TCommandLine line = ReadCommandLine(argc, argv, options);
  if (!line.Error.empty()) return UsageError(line.Error);
  if (help) {
    PrintHelp(OptionHelp(options));
    return Printed();
  }
  if (version) {
    std::printf("qzdbf %s\n", kQzVersion);
    return Printed();
  }
  if (line.Operands.empty()) return UsageError("Keine Datei angegeben.");
  if (line.Operands.size() > 1) return UsageError("Genau eine Datei angeben.");
  o.File = line.Operands.front();
  return -1;
}

// Why a table did not open, for the message on stderr.
std::string OpenFailureReason(int status) {
  if (status > 0) return ErrorText(status);
  if (status == kDbfUnreadVersion) return "dBASE 7 wird nicht gelesen";
  return "keine dBASE-Tabelle";
}

// How many lines ahead of the one written the next line's bytes are asked for.
constexpr std::size_t kPrefetchAhead = 16;

// Gathers the output and writes it in large pieces; remembers a failed
// write, after which nothing more is written.
class TOutput {
 public:
  std::string& Text() { return Pending; }
  // Writes what is gathered once it fills a piece; false once a write failed.
  bool WriteWhenFull() { return Pending.size() < kPieceBytes || Write(); }
  bool Write() {
    if (!Failed && std::fwrite(Pending.data(), 1, Pending.size(), stdout) != Pending.size())
      Failed = true;
    Pending.clear();
    return !Failed;
  }

 private:
  static constexpr std::size_t kPieceBytes = std::size_t{1} << 20;
  std::string Pending;
  bool Failed = false;
};

// How a form writes the lines: what comes before the first, each line (i
// counts from 0), and what comes after the last, or after none. A form of
// whole values also writes a record straight from its values.
struct TForm {
  std::string Head;
  std::function<void(std::string& out, std::string_view line, std::size_t i)> Line;
  std::function<void(std::string& out, TDbfRecordValues& values, std::size_t i)> Record;
  std::string Tail;
  std::string TailOfNone;
};

// The lines as the screen shows them, after the title line when asked.
TForm ViewForm(const std::string* header) {
  TForm form;
  if (header != nullptr) AppendShown(form.Head, *header);
  form.Line = [](std::string& out, std::string_view line, std::size_t) { AppendShown(out, line); };
  return form;
}

// The records' whole values in a row format, after the titles when asked.
TForm RowForm(const std::vector<std::string>* titles, bool csv) {
  TForm form;
  if (titles != nullptr) (csv ? AppendCsvRow : AppendTsvRow)(form.Head, *titles);
  if (csv) {
    form.Line = [](std::string& out, std::string_view line, std::size_t) {
      AppendCsvRecord(out, line);
    };
    form.Record = [](std::string& out, TDbfRecordValues& values, std::size_t) {
      AppendCsvRecord(out, values);
    };
  } else {
    form.Line = [](std::string& out, std::string_view line, std::size_t) {
      AppendTsvRecord(out, line);
    };
    form.Record = [](std::string& out, TDbfRecordValues& values, std::size_t) {
      AppendTsvRecord(out, values);
    };
  }
  return form;
}

TForm JsonForm(const std::vector<std::string>& keys) {
  const TDbfJsonObjects objects(keys);
  TForm form;
  form.Head = "[";
  form.Line = [objects](std::string& out, std::string_view line, std::size_t i) {
    out.append(i == 0 ? "\n" : ",\n");
    objects.Append(out, line);
  };
  form.Record = [objects](std::string& out, TDbfRecordValues& values, std::size_t i) {
    out.append(i == 0 ? "\n" : ",\n");
    objects.Append(out, values);
  };
  form.Tail = "\n]\n";
  form.TailOfNone = "]\n";
  return form;
}

TForm FormFor(const TOptions& options, const TDbfTable& table,
              const std::vector<TDbfColumn>& columns) {
  if (options.Format == TDbfFormat::Lines) {
    const std::string header = DbfHeaderLine(table, columns);
    return ViewForm(options.Header ? &header : nullptr);
  }
  const std::vector<std::string> titles = ColumnTitles(table, columns);
  if (options.Format == TDbfFormat::Json) return JsonForm(titles);
  return RowForm(options.Header ? &titles : nullptr, options.Format == TDbfFormat::Csv);
}

int Run(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  TOptions options;
  if (const int code = ParseArgs(argc, argv, options); code >= 0) return code;

  TDbfTable table;
  if (!table.Open(options.File, options.CodePage)) {
    ReportError(kProgram, CannotOpenText(options.File, OpenFailureReason(table.Status())));
    return kExitCannotOpen;
  }
  const bool view = options.Format == TDbfFormat::Lines;
  if (options.Memo) table.ShowMemos(view ? kViewMemoBytes : kExportMemoBytes);
  const std::vector<TDbfColumn> columns =
      options.AllFields ? AllFieldColumns(table) : ParseColumns(options.Field).Columns;
  const TDbfLineForm lineForm = view ? TDbfLineForm::Cells : TDbfLineForm::Values;
  const std::vector<TDbfCondition> conditions = ParseConditions(options.Cond);
  TForm form = FormFor(options, table, columns);

  TOutput out;
  out.Text() = form.Head;
  std::size_t count = 0;
  const auto write = [&](std::string_view line) {
    form.Line(out.Text(), line, count++);
    return out.WriteWhenFull();
  };
  // Without a sort each record is written as it is read and none is kept,
  // so no memory budget applies; a sort needs all lines first.
  TDbfBuildResult result = TDbfBuildResult::Complete;
  if (options.Order == TDbfOrder::Records && form.Record) {
    result = ForEachDbfRecord(table, columns, conditions, [&](TDbfRecordValues& values) {
      form.Record(out.Text(), values, count++);
      return out.WriteWhenFull();
    });
  } else if (options.Order == TDbfOrder::Records) {
    result = ForEachDbfLine(table, columns, conditions, lineForm, write);
  } else {
    TDbfLines lines;
    result = BuildDbfLines(table, columns, conditions, options.Order, MemoryBudget(), lines,
                           nullptr, lineForm);
    for (std::size_t i = 0; i < lines.Count(); ++i) {
      // Sorted lines lie all over memory: asking for a line's bytes a few
      // lines ahead lets their reads overlap instead of waiting for each.
      if (i + kPrefetchAhead < lines.Count())
        __builtin_prefetch(lines.At(i + kPrefetchAhead).data());
      if (!write(lines.At(i))) break;
    }
  }
  out.Text().append(count == 0 ? form.TailOfNone : form.Tail);
  const bool printed = out.Write();
  if (OutputError(kProgram) != 0 || !printed) return kExitWriteError;
  const std::string missing = MissingRecordsText(table, options.File);
  if (!missing.empty()) ReportError(kProgram, missing);
  if (result != TDbfBuildResult::Complete) {
    ReportError(kProgram, IncompleteText(result, options.File, count));
    return kExitIncomplete;
  }
  if (!missing.empty()) return kExitIncomplete;
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  return RunGuardingMemory(kProgram, kExitIncomplete, [&] { return Run(argc, argv); });
}
