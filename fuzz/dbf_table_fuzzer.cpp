// Feeds the dBASE reader arbitrary files and builds a view on each: every
// field of every record read, and the lines of all fields (and a condition
// on the first) made, unsorted, in byte order and in German order. Checks what the reader promises:
// at most 50 fields, no more records than the file holds, values that are
// valid UTF-8, and lines of at most 255 characters.
// The exports write the same bytes from each record's values as they read
// as from the lines of values kept first.
// An input may hold a memo file after the table, behind kMemoMark: it is
// written beside the table as .dbt and as .fpt, and every pass is made with
// memo texts shown and without.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text.h"
#include "viewers/dbf_columns.h"
#include "viewers/dbf_export.h"
#include "viewers/dbf_line_builder.h"
#include "viewers/dbf_record_values.h"
#include "viewers/dbf_table.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

constexpr std::string_view kMemoMark = "\n--memo--\n";
// The most bytes of a memo's text: each byte of a single-byte code page
// becomes at most 3 of UTF-8, a multi-byte one never more.
constexpr std::size_t kMemoBytes = 300;

std::string FuzzStem() { return "/tmp/qz-dbf-fuzz-" + std::to_string(::getpid()); }

void WriteFile(const std::string& path, std::string_view bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return;
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

void ReadEverything(TDbfTable& table) {
  Check(table.FieldCount() <= TDbfTable::kMaxFields);
  Check(table.RecordCount() <= table.AnnouncedRecords());
  std::string value;
  for (bool more = table.HasRecord(); more; table.Next(), more = !table.Eof()) {
    for (int i = 1; i <= table.FieldCount(); ++i) {
      table.FieldText(i, value);
      Check(text::IsValidUtf8(value));
      if (table.ShowsMemo(i)) Check(value.size() <= kMemoBytes * 3);
    }
  }
  table.Goto(table.RecordCount() + 1);
  Check(table.Status() == kDbfOutOfRange);
}

void BuildViews(const std::string& path, bool memos) {
  for (const TDbfOrder order : {TDbfOrder::Records, TDbfOrder::Bytes, TDbfOrder::German}) {
    const bool sorted = order != TDbfOrder::Records;
    TDbfTable table;
    if (!table.Open(path)) return;
    if (memos) table.ShowMemos(kViewMemoBytes);
    std::string fields;
    std::string cond;
    for (const TDbfField& f : table.FieldList()) fields += "\"" + f.Name + "\":300,";
    if (table.FieldCount() > 0) cond = "\"" + table.FieldList()[0].Name + "\"$\"a\"";
    TDbfLines lines;
    BuildDbfLines(table, ParseColumns(fields).Columns, ParseConditions(sorted ? cond : ""), order,
                  std::size_t{64} << 20, lines);
    for (std::size_t i = 0; i < lines.Count(); ++i)
      Check(text::CharCount(lines.At(i)) <= kMaxLineChars);
  }
}

// Every record in csv, tsv and json, from its values and from its kept line.
void ExportBothWays(const std::string& path, bool memos) {
  TDbfTable table;
  if (!table.Open(path)) return;
  if (memos) table.ShowMemos(kMemoBytes);
  const std::vector<TDbfColumn> columns = AllFieldColumns(table);
  const TDbfJsonObjects objects(ColumnTitles(table, columns));
  std::string fromValues;
  ForEachDbfRecord(table, columns, {}, [&](TDbfRecordValues& values) {
    AppendCsvRecord(fromValues, values);
    AppendTsvRecord(fromValues, values);
    objects.Append(fromValues, values);
    return true;
  });
  if (!table.Open(path)) return;
  if (memos) table.ShowMemos(kMemoBytes);
  TDbfLines lines;
  BuildDbfLines(table, columns, {}, TDbfOrder::Records, std::size_t{64} << 20, lines, nullptr,
                TDbfLineForm::Values);
  std::string fromLines;
  for (std::size_t i = 0; i < lines.Count(); ++i) {
    AppendCsvRecord(fromLines, lines.At(i));
    AppendTsvRecord(fromLines, lines.At(i));
    objects.Append(fromLines, lines.At(i));
  }
  Check(fromValues == fromLines);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t mark = input.find(kMemoMark);
  const std::string stem = FuzzStem();
  const std::string path = stem + ".dbf";
  WriteFile(path, input.substr(0, mark));
  if (mark != std::string_view::npos) {
    const std::string_view memo = input.substr(mark + kMemoMark.size());
    WriteFile(stem + ".dbt", memo);
    WriteFile(stem + ".fpt", memo);
  }
  for (const bool memos : {false, true}) {
    TDbfTable table;
    if (table.Open(path)) {
      if (memos) table.ShowMemos(kMemoBytes);
      ReadEverything(table);
    }
    BuildViews(path, memos);
    ExportBothWays(path, memos);
  }
  std::remove(path.c_str());
  std::remove((stem + ".dbt").c_str());
  std::remove((stem + ".fpt").c_str());
  return 0;
}
