#pragma once

#include <cstddef>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/german_collation.h"
#include "viewers/dbf_line_builder.h"
#include "viewers/dbf_lines.h"

// The German sort keys of a view's lines, one a line, made as the lines are
// built. A line's key is made of the keys of its values (in a line of cells,
// the cells without their padding), merged level by level: the first value
// counts first, and case counts only where all values agree in their
// letters and accents. Every form of a view weighs its values so.
//
// Most lines differ from all others within the first few dozen bytes of
// their keys: each line keeps only the beginning of its key, as long as the
// keys of the first lines need to tell them apart and no longer than the
// letters of the first values that do so (the keys of the values after them
// are then not made at all). Whole keys are made again only for lines whose
// beginnings are equal. The order is that of the whole keys. The values of a column often repeat
// (names, towns): the keys of a column's values are kept and reused, while most of its values are
// found there.
class TDbfSortKeys {
 public:
  // columns: those the lines are made of.
  TDbfSortKeys(TDbfLineForm form, std::vector<TDbfColumn> columns)
      : Form(form), Columns(std::move(columns)) {}

  // Makes the key of the next line; Add keeps it.
  void Make(std::string_view line);
  // The same, given the line's texts: its cells as they stand in it (their
  // padding may be left out), or its values.
  void MakeOfTexts(const std::vector<std::string_view>& texts);
  void Add();
  // What adding the key made last would make the keys hold in memory.
  std::size_t MemoryAfterAdding() const { return Keys.MemoryAfterAdding(Key.size()); }
  // Sorts lines, which are the lines the keys were made of in their order,
  // by the keys, lines of equal keys in byte order, equal lines once. False
  // when goOn stopped the sort: the lines are then as they were.
  bool SortUnique(TDbfLines& lines, const TDbfLines::TGoOn& goOn = {});

  // Lines whose whole keys choose how much of a key the others keep.
  static constexpr std::size_t kSampleLines = 1024;

 private:
  static constexpr std::size_t kWhole = std::numeric_limits<std::size_t>::max();
  void ChoosePrefix();
  std::size_t CutLength(std::string_view whole) const;
  void SplitLine(std::string_view line);
  void TrimCells();
  void AppendOfTexts(bool whole, std::string& key);
  const std::string* KeptKey(std::size_t column, std::string_view value);

  // Looks up a string_view without making a string of it.
  struct TTextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
  };
  // The whole keys of a column's values, as far as they are found often.
  struct TKeptKeys {
    std::unordered_map<std::string, std::string, TTextHash, std::equal_to<>> Keys;
    std::size_t Looked = 0;
    std::size_t Found = 0;
    bool Off = false;
  };
  static constexpr std::size_t kKeptValues = 4096;

  TDbfLineForm Form;
  std::vector<TDbfColumn> Columns;
  TGermanCollation Collation;
  TDbfLines Keys;
  std::string Key;
  std::vector<std::string> Values;      // of a line of values
  std::vector<std::string_view> Texts;  // of the line, to be keyed
  std::vector<TKeptKeys> Kept;          // a column each
  std::vector<std::string> Sample;      // whole keys of the first lines
  std::size_t PrefixBytes = 0;          // 0 while the sample is taken
  // The cut keeps no more than the first level of this many texts, one a
  // column.
  std::size_t FirstLevelTexts = TGermanCollation::kAllTexts;
};
