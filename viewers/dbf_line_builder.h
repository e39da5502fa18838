#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "viewers/dbf_columns.h"
#include "viewers/dbf_lines.h"

class TDbfRecordValues;
class TDbfTable;
class TLongWork;

// The longest line, in characters.
inline constexpr std::size_t kMaxLineChars = 255;
// How much of a memo a line can ever show: its characters of up to 4 bytes,
// and a margin.
inline constexpr std::size_t kViewMemoBytes = kMaxLineChars * 4 + 64;
// Between two columns.
inline constexpr std::string_view kColumnSeparator = " │ ";

enum class TDbfBuildResult {
  Complete,
  OutOfMemory,       // the memory budget ran out: the lines built so far
  ReadError,         // the table could not be read to its end
  Cancelled,         // the user stopped the work: the lines built so far
  Unsorted,          // the user stopped the sort: all lines, in the records' order
  UnsortedNoMemory,  // the sort found no memory: all lines, in the records' order
};

// What a line holds: the view's cells, padded and cut to the columns'
// widths; or each column's whole value followed by a NUL byte, the value's
// own bytes 0 and 1 written as 1 1 and 1 2, so that byte order is the order
// of the values.
enum class TDbfLineForm { Cells, Values };

// The order of a view's lines: the records' own with duplicates; or sorted,
// equal lines once, byte by byte or in German alphabetical order.
enum class TDbfOrder { Records, Bytes, German };

// Builds the view's lines: one for each record, from the current one to the
// last, that meets all conditions, made of the columns, in the order asked
// for. A German order keeps the beginning of a sort key beside each line.
// memoryBudget caps the bytes the lines may hold. The records are read in
// pieces of at most about a MiB; work, where given, is polled between two
// pieces, and between groups of the sort, and may cancel.
TDbfBuildResult BuildDbfLines(TDbfTable& table, const std::vector<TDbfColumn>& columns,
                              const std::vector<TDbfCondition>& conditions, TDbfOrder order,
                              std::size_t memoryBudget, TDbfLines& lines, TLongWork* work = nullptr,
                              TDbfLineForm form = TDbfLineForm::Cells);

// Calls visit with the values of each record, from the current one to the
// last, that meets all conditions, as it is read: none is kept. visit
// returns false to stop there (the result is then Complete). work as in
// BuildDbfLines; OutOfMemory only when visit ran out of memory.
TDbfBuildResult ForEachDbfRecord(TDbfTable& table, const std::vector<TDbfColumn>& columns,
                                 const std::vector<TDbfCondition>& conditions,
                                 const std::function<bool(TDbfRecordValues&)>& visit,
                                 TLongWork* work = nullptr);
// The same with each record's line, which stays valid only during the call.
TDbfBuildResult ForEachDbfLine(TDbfTable& table, const std::vector<TDbfColumn>& columns,
                               const std::vector<TDbfCondition>& conditions, TDbfLineForm form,
                               const std::function<bool(std::string_view)>& visit,
                               TLongWork* work = nullptr);

// A column for every field of the table, in its order, as wide as the field.
std::vector<TDbfColumn> AllFieldColumns(const TDbfTable& table);
// The values of a line of TDbfLineForm::Values, into values (whose strings
// are reused).
void SplitValues(std::string_view line, std::vector<std::string>& values);
// The cells of a line of TDbfLineForm::Cells made of columns, padded as
// they stand, into cells (pointing into line); a column the line was cut
// before has an empty cell.
void SplitCells(std::string_view line, const std::vector<TDbfColumn>& columns,
                std::vector<std::string_view>& cells);
// The byte that marks an escaped byte in such a line's values.
inline constexpr char kValueEscape = '\1';
// One value of such a line, its bytes between two NUL bytes, as it was.
void UnescapeValue(std::string_view raw, std::string& value);
// The title of each column: its field's name as the table spells it.
std::vector<std::string> ColumnTitles(const TDbfTable& table,
                                      const std::vector<TDbfColumn>& columns);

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
