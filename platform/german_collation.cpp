#include "platform/german_collation.h"

#include <unicode/ucol.h>
#include <unicode/uiter.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

struct TGermanCollation::TState {
  UCollator* Collator = nullptr;
  std::vector<uint8_t> Key;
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
