#include "viewers/dbf_sort_keys.h"

#include <algorithm>
#include <utility>

namespace {

// The sort of the keys goes a chunk of this many bytes at a time.
constexpr std::size_t kChunkBytes = 8;

}  // namespace

void TDbfSortKeys::Make(std::string_view line) {
  Key.clear();
  Append(line, PrefixBytes == 0 ? kWhole : PrefixBytes, Key);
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
  const bool sorted = lines.SortUniqueByKeys(
      std::move(Keys), PrefixBytes,
      [this](std::string_view line, std::string& key) { Append(line, kWhole, key); }, goOn);
  Keys = TDbfLines();
  return sorted;
}

// Appends the first maxBytes bytes of line's key.
void TDbfSortKeys::Append(std::string_view line, std::size_t maxBytes, std::string& key) {
  if (Form == TDbfLineForm::Cells) {
    // Trailing blanks are left out: a blank sorts before every letter, as
    // the end of a text does, and the key is made in less time.
    const std::size_t end = line.find_last_not_of(' ');
    Collation.AppendKeyPrefix(line.substr(0, end == std::string_view::npos ? 0 : end + 1), maxBytes,
                              key);
    return;
  }
  SplitValues(line, Values);
  if (Kept.size() < Values.size()) Kept.resize(Values.size());
  std::size_t room = maxBytes;
  for (std::size_t j = 0; j < Values.size(); ++j) {
    const std::string& v = Values[j];
    std::size_t made = 0;
    if (const std::string* kept = KeptKey(j, v)) {
      made = std::min(room, kept->size());
      key.append(*kept, 0, made);
    } else {
      made = Collation.AppendKeyPrefix(v, room, key);
    }
    if (made == room) return;
    key += '\0';
    if (room != kWhole) room -= made + 1;
    if (room == 0) return;
  }
}

// The whole key of a column's value from those kept, made and kept while
// there is room; null where the column's values are seldom found again
// (after the first kKeptValues looks, fewer than half), which then stops
// keeping them.
const std::string* TDbfSortKeys::KeptKey(std::size_t column, const std::string& value) {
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
  std::string& whole = kept.Keys[value];
  Collation.AppendKey(value, whole);
  return &whole;
}

// Enough bytes to tell nine in ten of the sample's sorted neighbours apart,
// in whole chunks, and a chunk more, as more lines lie closer together than
// the sample's. Whole keys where that is no shorter than a typical key.
void TDbfSortKeys::ChoosePrefix() {
  std::vector<std::string_view> sorted(Sample.begin(), Sample.end());
  std::sort(sorted.begin(), sorted.end());
  sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
  std::vector<std::size_t> needed;
  for (std::size_t i = 1; i < sorted.size(); ++i) {
    const std::string_view a = sorted[i - 1];
    const std::string_view b = sorted[i];
    const auto differs = std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first;
    needed.push_back(static_cast<std::size_t>(differs - a.begin()) + 1);
  }
  std::vector<std::size_t> lengths;
  lengths.reserve(Sample.size());
  for (const std::string& k : Sample) lengths.push_back(k.size());
  const auto middle = lengths.begin() + static_cast<std::ptrdiff_t>(lengths.size() / 2);
  std::nth_element(lengths.begin(), middle, lengths.end());
  PrefixBytes = kWhole;
  if (!needed.empty()) {
    const auto at = needed.begin() + static_cast<std::ptrdiff_t>(needed.size() * 9 / 10);
    std::nth_element(needed.begin(), at, needed.end());
    const std::size_t bytes = (*at + kChunkBytes - 1) / kChunkBytes * kChunkBytes + kChunkBytes;
    if (bytes < *middle) PrefixBytes = bytes;
  }
  for (const std::string& k : Sample) Keys.Add(std::string_view(k).substr(0, PrefixBytes));
  Sample.clear();
  Sample.shrink_to_fit();
}
