/*
 * Finds lines by exact key; the pointers handed out lead into Keys and go stale when that vector
 * changes.
 */
#include "app/checker/checked_section.h"

const TKeyLine* TCheckedSection::Last(std::string_view key) const {
  for (auto it = Keys.rbegin(); it != Keys.rend(); ++it)
    if (it->Key == key) return &*it;
  return nullptr;
}

std::vector<const TKeyLine*> TCheckedSection::All(std::string_view key) const {
  std::vector<const TKeyLine*> lines;
  for (const TKeyLine& line : Keys)
    if (line.Key == key) lines.push_back(&line);
  return lines;
}
