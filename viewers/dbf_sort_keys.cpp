#include "viewers/dbf_sort_keys.h"

#include <algorithm>
#include <utility>

namespace {

// The sort of the keys goes a chunk of this many bytes at a time.
constexpr std::size_t kChunkBytes = 8;

}  // namespace

void TDbfSortKeys::Make(std::string_view line) {
  SplitLine(line);
  Key.clear();
  AppendOfTexts(PrefixBytes == 0, Key);
}

void TDbfSortKeys::MakeOfTexts(const std::vector<std::string_view>& texts) {
  Texts.assign(texts.begin(), texts.end());
  if (Form == TDbfLineForm::Cells) TrimCells();
  Key.clear();
  AppendOfTexts(PrefixBytes == 0, Key);
}

void TDbfSortKeys::Add() {
  if (PrefixBytes != 0) {
    Keys.Add(Key);
    return;
  }
  Sample.push_back(Key);
  if (Sample.size() == kSampleLines) ChoosePrefix();
}

bool TDbfSortKeys::SortUnique(TDbfLines& lines, const TDbfLines::TGoOn& goOn) {
  if (PrefixBytes == 0) {
    // All lines are in the sample, with their whole keys.
    for (const std::string& k : Sample) Keys.Add(k);
    Sample.clear();
    PrefixBytes = kWhole;
  }
  // Cut keys never hold all of a key: lines of equal ones need their whole
  // keys.
  const bool sorted = lines.SortUniqueByKeys(
      std::move(Keys), PrefixBytes == kWhole ? kWhole : 0,
      [this](std::string_view line, std::string& key) {
        SplitLine(line);
        AppendOfTexts(true, key);
      },
      goOn);
  Keys = TDbfLines();
  return sorted;
}

// Appends the whole key of the line's texts, or the part of it that the
// cut keeps.
void TDbfSortKeys::AppendOfTexts(bool whole, std::string& key) {
  if (Kept.size() < Texts.size()) Kept.resize(Texts.size());
  Collation.AppendMergedKeyPrefix(
      Texts, [this](std::size_t j) { return KeptKey(j, Texts[j]); }, whole ? kWhole : PrefixBytes,
      whole ? TGermanCollation::kAllTexts : FirstLevelTexts, key);
}

// The texts of line that its key is made of: its values; or its cells
// without trailing blanks, which sort before every letter, as the end of a
// text does.
void TDbfSortKeys::SplitLine(std::string_view line) {
  if (Form == TDbfLineForm::Values) {
    SplitValues(line, Values);
    Texts.assign(Values.begin(), Values.end());
    return;
  }
  SplitCells(line, Columns, Texts);
  TrimCells();
}

void TDbfSortKeys::TrimCells() {
  for (std::string_view& cell : Texts) {
    while (!cell.empty() && cell.back() == ' ') cell.remove_suffix(1);
  }
}

// The whole key of a column's value from those kept, made and kept while
// there is room; null where the column's values are seldom found again
// (after the first kKeptValues looks, fewer than half), which then stops
// keeping them.
const std::string* TDbfSortKeys::KeptKey(std::size_t column, std::string_view value) {
  TKeptKeys& kept = Kept[column];
  if (kept.Off) return nullptr;
  ++kept.Looked;
  if (const auto found = kept.Keys.find(value); found != kept.Keys.end()) {
    ++kept.Found;
    return &found->second;
  }
  if (kept.Looked >= kKeptValues && kept.Found * 2 < kept.Looked) {
    kept.Off = true;
    kept.Keys = {};
    return nullptr;
  }
  if (kept.Keys.size() >= kKeptValues) return nullptr;
  std::string& whole = kept.Keys.emplace(value, std::string()).first->second;
  Collation.AppendKey(value, whole);
  return &whole;
}

// Enough bytes to tell nine in ten of the sample's sorted neighbours apart,
// in whole chunks, and a chunk more, as more lines lie closer together than
// the sample's; and no more than the letters of the texts that tell 99 in
// 100 apart: a text beyond them is seldom needed, and its key is made only
// for lines that need it. Whole keys where that is no shorter than a
// typical key.
void TDbfSortKeys::ChoosePrefix() {
  std::vector<std::string_view> sorted(Sample.begin(), Sample.end());
  std::sort(sorted.begin(), sorted.end());
  sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
  std::vector<std::size_t> needed;
  std::vector<std::size_t> neededTexts;
  for (std::size_t i = 1; i < sorted.size(); ++i) {
    const std::string_view a = sorted[i - 1];
    const std::string_view b = sorted[i];
    const auto differs = std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first;
    const auto at = static_cast<std::size_t>(differs - a.begin());
    needed.push_back(at + 1);
    std::size_t texts = 1;
    while (texts < Columns.size() && Collation.FirstLevelEnd(a, texts) <= at) ++texts;
    neededTexts.push_back(texts);
  }
  std::vector<std::size_t> lengths;
  lengths.reserve(Sample.size());
  for (const std::string& k : Sample) lengths.push_back(k.size());
  const auto middle = lengths.begin() + static_cast<std::ptrdiff_t>(lengths.size() / 2);
  std::nth_element(lengths.begin(), middle, lengths.end());
  PrefixBytes = kWhole;
  if (!needed.empty()) {
    const auto percentile = [](std::vector<std::size_t>& v, std::size_t p) {
      const auto at = v.begin() + static_cast<std::ptrdiff_t>(v.size() * p / 100);
      std::nth_element(v.begin(), at, v.end());
      return *at;
    };
    const std::size_t bytes =
        (percentile(needed, 90) + kChunkBytes - 1) / kChunkBytes * kChunkBytes + kChunkBytes;
    if (bytes < *middle) {
      PrefixBytes = bytes;
      FirstLevelTexts = percentile(neededTexts, 99);
    }
  }
  for (const std::string& k : Sample) Keys.Add(std::string_view(k).substr(0, CutLength(k)));
  Sample.clear();
  Sample.shrink_to_fit();
}

// How much of a whole key its cut keeps.
std::size_t TDbfSortKeys::CutLength(std::string_view whole) const {
  if (PrefixBytes == kWhole) return whole.size();
  return std::min(PrefixBytes, Collation.FirstLevelEnd(whole, FirstLevelTexts));
}
