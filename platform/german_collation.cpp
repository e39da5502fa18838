#include "platform/german_collation.h"

#include <unicode/ucol.h>
#include <unicode/ustring.h>

#include <cstdint>
#include <vector>

struct TGermanCollation::TState {
  UCollator* Collator = nullptr;
  std::vector<UChar> Utf16;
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
  UErrorCode status = U_ZERO_ERROR;
  if (State->Collator == nullptr || utf8.size() > INT32_MAX / 2) {
    key.append(utf8);
    return;
  }
  // UTF-16 never needs more units than UTF-8 has bytes.
  State->Utf16.resize(utf8.size() + 1);
  int32_t units = 0;
  u_strFromUTF8Lenient(State->Utf16.data(), static_cast<int32_t>(State->Utf16.size()), &units,
                       utf8.data(), static_cast<int32_t>(utf8.size()), &status);
  if (U_FAILURE(status)) {
    key.append(utf8);
    return;
  }
  if (State->Key.size() < 64) State->Key.resize(64);
  for (;;) {
    const int32_t need =
        ucol_getSortKey(State->Collator, State->Utf16.data(), units, State->Key.data(),
                        static_cast<int32_t>(State->Key.size()));
    if (need <= static_cast<int32_t>(State->Key.size())) {
      // The key ends with a NUL byte, which is no part of the order.
      const std::size_t n = need > 0 ? static_cast<std::size_t>(need - 1) : 0;
      key.append(reinterpret_cast<const char*>(State->Key.data()), n);
      return;
    }
    State->Key.resize(static_cast<std::size_t>(need));
  }
}
