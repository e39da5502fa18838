#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "script/script_schema.h"

// A KEY=VALUE line of a section, as the loader splits it.
struct TKeyLine {
  int Line = 0;
  std::string Key;
  std::string Value;
};

// A section of a known type with the lines of its known keys, in order.
struct TCheckedSection {
  int Line = 0;  // the OBJECT line
  const TSectionSpec* Spec = nullptr;
  std::vector<TKeyLine> Keys;

  std::string_view Type() const { return Spec->Type; }
  // The line of the key that counts (the last one), or nullptr.
  const TKeyLine* Last(std::string_view key) const;
  // Every line of the key, in order.
  std::vector<const TKeyLine*> All(std::string_view key) const;
};
