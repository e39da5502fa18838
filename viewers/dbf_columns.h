#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// What a table view shows: its columns and the conditions a record must
// meet, read from the FIELD and COND texts of a script.

inline constexpr int kMaxColumns = 35;
inline constexpr int kMaxConditions = 10;
// Field names, and the values that conditions compare with, are cut to this.
inline constexpr std::size_t kDbfNameChars = 10;
// What a column costs on the line beside its width: the separator before it.
inline constexpr int kColumnSeparatorChars = 3;

struct TDbfColumn {
  std::string Name;  // the field, at most 10 characters
  int Width = 0;     // in characters
  // The field's number (from 1) where the column stands for one field of
  // several with the same name; 0: the first field of that name.
  int Field = 0;
};

struct TDbfColumns {
  std::vector<TDbfColumn> Columns;
  // The horizontal scroll range: the sum of width + 3 over the columns, plus
  // the width + 3 of the item that ended the list (normally just 3).
  int TotalWidth = 0;
};

// FIELD: "NAME":20,"ORT":15. The list ends at the first item without a
// name (no ":" or a name part of fewer than three characters), and after
// 35 columns.
TDbfColumns ParseColumns(std::string_view fieldList);

struct TDbfCondition {
  std::string FieldName;  // at most 10 characters
  char Op = '=';          // '=' equal, '$' contains, '~' contains regardless of case
  std::string Value;      // at most 10 characters
};

// COND: "ORT"="Berlin","NAME"$"er","ORT"~"köln". The list ends at the first
// item with none of "=", "$" and "~", and after 10 conditions; "$" wins over
// "=", and "~" counts only in an item with neither, so that an item that
// holds "=" or "$" reads as it always has.
std::vector<TDbfCondition> ParseConditions(std::string_view condList);
