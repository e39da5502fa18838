#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/german_collation.h"
#include "viewers/dbf_line_builder.h"
#include "viewers/dbf_lines.h"

// The German sort keys of a view's lines, one a line, made as the lines are
// built. A line of values gets the keys of its values, each ended by a NUL
// byte (which no key holds), so that the first value counts first.
//
// Most lines differ from all others within the first few dozen bytes of
// their keys, and ICU's work grows with the bytes it makes: each line keeps
// only the beginning of its key, as long as the keys of the first lines
// need to tell them apart, and whole keys are made again only for lines
// whose beginnings are equal. The order is that of the whole keys. The
// values of a column often repeat (names, towns): the keys of a column's
// values are kept and reused, while most of its values are found there.
class TDbfSortKeys {
 public:
  explicit TDbfSortKeys(TDbfLineForm form) : Form(form) {}

  // Makes the key of the next line; Add keeps it.
  void Make(std::string_view line);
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
  void Append(std::string_view line, std::size_t maxBytes, std::string& key);
  void ChoosePrefix();
  const std::string* KeptKey(std::size_t column, const std::string& value);

  // The whole keys of a column's values, as far as they are found often.
  struct TKeptKeys {
    std::unordered_map<std::string, std::string> Keys;
    std::size_t Looked = 0;
    std::size_t Found = 0;
    bool Off = false;
  };
  static constexpr std::size_t kKeptValues = 4096;

  TDbfLineForm Form;
  TGermanCollation Collation;
  TDbfLines Keys;
  std::string Key;
  std::vector<std::string> Values;
  std::vector<TKeptKeys> Kept;      // a column each
  std::vector<std::string> Sample;  // whole keys of the first lines
  std::size_t PrefixBytes = 0;      // 0 while the sample is taken
};
