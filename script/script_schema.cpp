/*
 * Finds a key by its exact name; the first match wins.
 */
#include "script/script_schema.h"

const TKeySpec* FindKey(const TSectionSpec& section, std::string_view key) {
  for (const TKeySpec& spec : section.Keys)
    if (spec.Name == key) return &spec;
  return nullptr;
}
