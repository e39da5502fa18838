#include "viewers/dbf_sort_keys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/german_collation.h"
#include "platform/text.h"
#include "tests/viewers/dbf_lines_support.h"
#include "viewers/dbf_columns.h"
#include "viewers/dbf_line_builder.h"
#include "viewers/dbf_lines.h"

namespace {

// Lines of German text that share long beginnings and differ in what
// German order weighs differently from bytes: umlauts against their base
// letters and "ae", "ß" against "ss", case, a decomposed "ä", a control
// character (which the order ignores: equal keys of different bytes),
// empty and very long lines; some twice.
std::vector<std::string> GermanLines() {
  std::vector<std::string> lines = LinesOfPieces(
      {"",
       "M\xc3\xbcller-L\xc3\xbc"
       "denscheidt, Anna-Maria \xe2\x94\x82 ",
       std::string(300, 'x')},
      {"\xc3\xa4", "a", "ae", "\xc3\x9f", "ss", "A", "a\xcc\x88", "\x01", " ", "Z"}, 3000);
  lines.push_back("");
  lines.push_back(std::string(3000, 'b') + "\xc3\xa4");
  return lines;
}

// The order of whole keys, lines of equal keys in byte order, equal lines
// once.
std::vector<std::string> WholeKeyOrder(const std::vector<std::string>& lines,
                                       const std::vector<std::string>& keys) {
  std::vector<std::pair<std::string, std::string>> pairs;
  for (std::size_t i = 0; i < lines.size(); ++i) pairs.emplace_back(keys[i], lines[i]);
  std::sort(pairs.begin(), pairs.end());
  pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
  std::vector<std::string> order;
  for (const auto& [key, line] : pairs) order.push_back(line);
  return order;
}

// Keys cut anywhere, down to one chunk, give the order of the whole keys.
TEST(DbfSortKeysTest, CutKeysSortAsWholeKeys) {
  TGermanCollation collation;
  const std::vector<std::string> lines = GermanLines();
  std::vector<std::string> keys;
  for (const std::string& l : lines) collation.AppendKey(l, keys.emplace_back());
  const std::vector<std::string> want = WholeKeyOrder(lines, keys);
  // The control character leaves the key as it is.
  std::string plain;
  std::string withControl;
  collation.AppendKey("ab", plain);
  collation.AppendKey(
      "a\x01"
      "b",
      withControl);
  ASSERT_EQ(plain, withControl);

  for (const std::size_t cut : {std::size_t{1}, std::size_t{8}, std::size_t{16}, std::size_t{40}}) {
    TDbfLines sorted;
    TDbfLines cutKeys;
    std::string key;
    for (const std::string& l : lines) {
      sorted.Add(l);
      key.clear();
      collation.AppendKeyPrefix(l, cut, key);
      cutKeys.Add(key);
    }
    sorted.SortUniqueByKeys(std::move(cutKeys), cut, [&](std::string_view line, std::string& k) {
      collation.AppendKey(line, k);
    });
    EXPECT_EQ(AllLines(sorted), want) << "cut at " << cut;
  }
}

// A cell of a line: text cut and padded to width characters.
std::string Cell(const std::string& text, std::size_t width) {
  const std::string cut = text::CutChars(text, width);
  return cut + std::string(width - text::CharCount(cut), ' ');
}

// More lines than the sample that chooses the cut, as cells and as values:
// the keys of the cells without padding, or of the values, merged (and the
// keys of values that repeat are kept).
TEST(DbfSortKeysTest, ViewLinesSortAsTheirMergedKeys) {
  TGermanCollation collation;
  // Most names differ early, so that keys are cut short; the others share
  // long beginnings beyond the cut.
  std::vector<std::string> names = GermanLines();
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i % 8 != 0) names[i] = std::string(1, static_cast<char>('A' + i % 26)) + std::to_string(i);
  }
  // Enough names of their own that a column's keys are no longer kept.
  for (int i = 0; i < 5000; ++i) names.push_back("M\xc3\xbcller " + std::to_string(i * 7 % 5000));
  ASSERT_GT(names.size(), 2 * TDbfSortKeys::kSampleLines);
  const std::vector<TDbfColumn> columns = {{"NAME", 60}, {"ORT", 40}};
  for (const TDbfLineForm form : {TDbfLineForm::Cells, TDbfLineForm::Values}) {
    std::vector<std::string> lines;
    std::vector<std::string> keys;
    for (std::size_t i = 0; i < names.size(); ++i) {
      const std::string town =
          std::string(i % 3 == 0 ? "K\xc3\xb6ln" : (i % 3 == 1 ? "Koeln" : "KOLN")) +
          "-Lindenthal, D\xc3\xbcrener Stra\xc3\x9f"
          "e";
      std::vector<std::string> texts = {names[i], town};
      if (form == TDbfLineForm::Cells) {
        lines.push_back(Cell(names[i], 60) + " \xe2\x94\x82 " + Cell(town, 40));
        texts[0] = text::CutChars(names[i], 60);
        texts[0].erase(texts[0].find_last_not_of(' ') + 1);
      } else {
        // A value's own byte 1 is written as 1 2 in such a line.
        std::string escaped;
        for (const char c : names[i])
          escaped += c == kValueEscape ? std::string("\1\2") : std::string(1, c);
        lines.push_back(escaped + '\0' + town + '\0');
      }
      std::vector<std::string> textKeys(2);
      for (std::size_t j = 0; j < 2; ++j) collation.AppendKey(texts[j], textKeys[j]);
      collation.AppendMergedKey({textKeys[0], textKeys[1]}, keys.emplace_back());
    }
    TDbfSortKeys sortKeys(form, columns);
    TDbfLines sorted;
    for (const std::string& l : lines) {
      sortKeys.Make(l);
      sortKeys.Add();
      sorted.Add(l);
    }
    sortKeys.SortUnique(sorted);
    EXPECT_EQ(AllLines(sorted), WholeKeyOrder(lines, keys))
        << (form == TDbfLineForm::Cells ? "cells" : "values");
  }
}

}  // namespace
