#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "viewers/dbf_columns.h"

class TDbfTable;

// Hands out the values of the table's current record as UTF-8: its fields
// by index, and the columns' values. ASCII values (the common case) are the
// raw bytes themselves; others are converted into a scratch text, so a
// value stays valid only until the next one is asked for.
class TDbfRecordValues {
 public:
  // The columns' fields are looked up once: they are the same for every
  // record.
  TDbfRecordValues(TDbfTable& table, const std::vector<TDbfColumn>& columns);

  std::size_t ColumnCount() const { return Indexes.size(); }
  // Column j's value; empty for a field the table lacks. memoChars, where
  // not 0, is all of a memo that is shown.
  std::string_view Column(std::size_t j, std::size_t memoChars = 0) {
    return Indexes[j] != 0 ? Field(Indexes[j], memoChars) : std::string_view();
  }
  // The value of the field with 1-based index.
  std::string_view Field(int index, std::size_t memoChars = 0);

 private:
  TDbfTable& Table;
  std::vector<int> Indexes;
  std::string Scratch;
};
