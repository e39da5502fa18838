#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "viewers/dbf_columns.h"
#include "viewers/dbf_lines.h"

class TDbfTable;
class TLongWork;

// The longest line, in characters.
inline constexpr std::size_t kMaxLineChars = 255;
// Between two columns.
inline constexpr std::string_view kColumnSeparator = " │ ";

enum class TDbfBuildResult {
  Complete,
  OutOfMemory,  // the memory budget ran out: the lines built so far
  ReadError,    // the table could not be read to its end
  Cancelled,    // the user stopped the work: the lines built so far
};

// Builds the view's lines: one for each record, from the current one to the
// last, that meets all conditions, made of the columns. Sorted: in byte
// order with equal lines once; else in record order with duplicates.
// memoryBudget caps the bytes the lines may hold. The records are read in
// pieces of at most about a MiB; work, where given, is polled between two
// pieces and may cancel.
TDbfBuildResult BuildDbfLines(TDbfTable& table, const std::vector<TDbfColumn>& columns,
                              const std::vector<TDbfCondition>& conditions, bool sorted,
                              std::size_t memoryBudget, TDbfLines& lines,
                              TLongWork* work = nullptr);

// The German message for records that the table's header announces but
// its file does not hold; empty when it holds them all.
std::string MissingRecordsText(const TDbfTable& table, std::string_view name);

// The title line of the columns: each column's field name, padded, cut and
// separated as the values are. A name that the table holds in another case
// shows as the table has it.
std::string DbfHeaderLine(const TDbfTable& table, const std::vector<TDbfColumn>& columns);

// The German message for an incomplete view of the table named name, which
// shows lineCount lines; empty for a complete one.
std::string IncompleteText(TDbfBuildResult result, std::string_view name, std::size_t lineCount);
