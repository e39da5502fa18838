/*
 * Resolves columns to field indexes, then serves values from the record's bytes or Scratch.
 */
#include "viewers/dbf_record_values.h"

#include "platform/text.h"
#include "viewers/dbf_table.h"

TDbfRecordValues::TDbfRecordValues(TDbfTable& table, const std::vector<TDbfColumn>& columns)
    : Table(table) {
  Indexes.reserve(columns.size());
  for (const TDbfColumn& c : columns)
    Indexes.push_back(c.Field != 0 ? c.Field : table.FindField(c.Name));
}

// A shown memo's raw bytes hold only its block number, often ASCII digits, so it must bypass the
// raw shortcut.
std::string_view TDbfRecordValues::Field(int index, std::size_t memoChars) {
  if (!Table.ShowsMemo(index)) {
    const std::string_view raw = Table.RawField(index);
    if (text::IsAscii(raw)) return raw;
  }
  Table.FieldText(index, Scratch, memoChars);
  return Scratch;
}
