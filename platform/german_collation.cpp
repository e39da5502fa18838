#include "platform/german_collation.h"

#include <unicode/ucol.h>
#include <unicode/uiter.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

// ICU's key bytes below all weights: the end of a level, and the end of a
// text's part within a level of merged keys.
constexpr char kLevelEnd = '\x01';
constexpr char kMergedTextEnd = '\x02';

}  // namespace

struct TGermanCollation::TState {
  UCollator* Collator = nullptr;
  std::vector<uint8_t> Key;
  std::vector<std::string_view> Rest;    // of each key, while merging
  std::vector<const std::string*> Kept;  // of each text, once asked for
  std::vector<std::string> Made;         // keys of texts not kept
  std::string Part;                      // the beginning of a text's key
  std::vector<std::string_view> Whole;   // of each text
};

TGermanCollation::TGermanCollation() : State(std::make_unique<TState>()) {
  UErrorCode status = U_ZERO_ERROR;
  State->Collator = ucol_open("de", &status);
  if (U_FAILURE(status)) {
    if (State->Collator != nullptr) ucol_close(State->Collator);
    State->Collator = nullptr;
  }
}

TGermanCollation::~TGermanCollation() {
  if (State->Collator != nullptr) ucol_close(State->Collator);
}

void TGermanCollation::AppendKey(std::string_view utf8, std::string& key) {
  AppendKeyPrefix(utf8, std::numeric_limits<std::size_t>::max(), key);
}

// A whole key and its beginnings come from the same call, reading the UTF-8
// itself, so that a beginning is always the first bytes of the whole key.
// A part that fills the room asked for may go on: it is made again, from
// the start, with twice the room (going on from where a part ended costs
// more than starting again).
std::size_t TGermanCollation::AppendKeyPrefix(std::string_view utf8, std::size_t maxBytes,
                                              std::string& key) {
  constexpr std::size_t kMostRoom = INT32_MAX;
  const auto ownBytes = [&] {
    const std::size_t n = std::min(maxBytes, utf8.size());
    key.append(utf8.substr(0, n));
    return n;
  };
  if (State->Collator == nullptr || utf8.size() > INT32_MAX / 2) return ownBytes();
  std::size_t room = std::min({maxBytes, kMostRoom, utf8.size() * 3 + 16});
  for (;;) {
    State->Key.resize(room);
    UCharIterator iter;
    uiter_setUTF8(&iter, utf8.data(), static_cast<int32_t>(utf8.size()));
    uint32_t state[2] = {0, 0};
    UErrorCode status = U_ZERO_ERROR;
    const int32_t got = ucol_nextSortKeyPart(State->Collator, &iter, state, State->Key.data(),
                                             static_cast<int32_t>(room), &status);
    if (U_FAILURE(status) || got < 0) return ownBytes();
    const auto n = static_cast<std::size_t>(got);
    if (n < room || room == maxBytes || room == kMostRoom) {
      key.append(reinterpret_cast<const char*>(State->Key.data()), n);
      return n;
    }
    room = std::min({maxBytes, kMostRoom, room * 2});
  }
}

void TGermanCollation::AppendMergedKey(const std::vector<std::string_view>& keys,
                                       std::string& key) {
  if (State->Collator == nullptr) {
    // The texts' own bytes: the first text first.
    for (const std::string_view k : keys) {
      key.append(k);
      key += '\0';
    }
    return;
  }
  std::vector<std::string_view>& rest = State->Rest;
  rest.assign(keys.begin(), keys.end());
  for (bool more = !rest.empty(); more;) {
    more = false;
    for (std::size_t i = 0; i < rest.size(); ++i) {
      if (i > 0) key += kMergedTextEnd;
      const std::size_t end = rest[i].find(kLevelEnd);
      key.append(rest[i].substr(0, end));
      rest[i] = end == std::string_view::npos ? std::string_view() : rest[i].substr(end + 1);
      more = more || end != std::string_view::npos;
    }
    if (more) key += kLevelEnd;
  }
}

void TGermanCollation::AppendMergedKeyPrefix(const std::vector<std::string_view>& texts,
                                             const TKeptKey& keptKey, std::size_t maxBytes,
                                             std::size_t firstLevelTexts, std::string& key) {
  if (firstLevelTexts == 0) return;
  const std::size_t endAfter =
      firstLevelTexts == kAllTexts ? kAllTexts : std::min(firstLevelTexts, texts.size());
  std::vector<const std::string*>& kept = State->Kept;
  kept.assign(texts.size(), nullptr);
  std::size_t asked = 0;
  const std::size_t start = key.size();
  if (State->Collator != nullptr &&
      (maxBytes != std::numeric_limits<std::size_t>::max() || firstLevelTexts != kAllTexts)) {
    // The first level, text by text, as far as the cut reaches.
    std::string& part = State->Part;
    std::size_t room = maxBytes;
    for (std::size_t j = 0; j < texts.size(); ++j) {
      if (j > 0) {
        if (room == 0) return;
        key += kMergedTextEnd;
        --room;
      }
      kept[j] = keptKey(j);
      asked = j + 1;
      std::string_view first;
      if (kept[j] != nullptr) {
        first = *kept[j];
      } else {
        part.clear();
        // One byte more than the room tells whether the first level ends within it.
        const std::size_t asking =
            room == std::numeric_limits<std::size_t>::max() ? room : room + 1;
        AppendKeyPrefix(texts[j], asking, part);
        first = part;
      }
      const std::size_t end = first.find(kLevelEnd);
      if (end == std::string_view::npos && first.size() <= room) break;  // not ICU's key
      first = first.substr(0, end);
      if (first.size() >= room) {
        key.append(first.substr(0, room));
        return;
      }
      key.append(first);
      room -= first.size();
      if (j + 1 == endAfter) {
        key += j + 1 < texts.size() ? kMergedTextEnd : kLevelEnd;
        return;
      }
    }
    // The cut lies beyond the first level: the whole keys.
    key.resize(start);
  }
  State->Made.resize(std::max(State->Made.size(), texts.size()));
  std::vector<std::string_view>& whole = State->Whole;
  whole.clear();
  for (std::size_t j = 0; j < texts.size(); ++j) {
    if (j >= asked) kept[j] = keptKey(j);
    if (kept[j] != nullptr) {
      whole.emplace_back(*kept[j]);
      continue;
    }
    std::string& made = State->Made[j];
    made.clear();
    AppendKey(texts[j], made);
    whole.emplace_back(made);
  }
  AppendMergedKey(whole, key);
  if (key.size() - start > maxBytes) key.resize(start + maxBytes);
}

std::size_t TGermanCollation::FirstLevelEnd(std::string_view mergedKey, std::size_t n) const {
  if (State->Collator == nullptr) return mergedKey.size();
  if (n == 0) return 0;
  std::size_t ended = 0;
  for (std::size_t i = 0; i < mergedKey.size(); ++i) {
    if (mergedKey[i] == kLevelEnd || (mergedKey[i] == kMergedTextEnd && ++ended == n)) return i + 1;
  }
  return mergedKey.size();
}
