// Feeds the dBASE reader arbitrary files and builds a view on each: every
// field of every record read, and the lines of all fields (and a condition
// on the first) made, unsorted, in byte order and in German order. Checks what the reader promises:
// at most 50 fields, no more records than the file holds, values that are
// valid UTF-8, and lines of at most 255 characters.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/text.h"
#include "viewers/dbf_columns.h"
#include "viewers/dbf_line_builder.h"
#include "viewers/dbf_table.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

std::string TablePath() { return "/tmp/qz-dbf-fuzz-" + std::to_string(::getpid()) + ".dbf"; }

void ReadEverything(TDbfTable& table) {
  Check(table.FieldCount() <= TDbfTable::kMaxFields);
  Check(table.RecordCount() <= table.AnnouncedRecords());
  std::string value;
  for (bool more = table.HasRecord(); more; table.Next(), more = !table.Eof()) {
    for (int i = 1; i <= table.FieldCount(); ++i) {
      table.FieldText(i, value);
      Check(text::IsValidUtf8(value));
    }
  }
  table.Goto(table.RecordCount() + 1);
  Check(table.Status() == kDbfOutOfRange);
}

void BuildViews(const std::string& path) {
  for (const TDbfOrder order : {TDbfOrder::Records, TDbfOrder::Bytes, TDbfOrder::German}) {
    const bool sorted = order != TDbfOrder::Records;
    TDbfTable table;
    if (!table.Open(path)) return;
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string path = TablePath();
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  TDbfTable table;
  if (table.Open(path)) ReadEverything(table);
  BuildViews(path);
  std::remove(path.c_str());
  return 0;
}
