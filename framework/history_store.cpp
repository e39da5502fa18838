/*
 * Keeps each numbered list free of duplicates and ordered by last use, dropping the oldest entry
 * once a list is full.
 */
#include "framework/history_store.h"

#include <algorithm>
#include <iterator>

void THistoryStore::Add(uint8_t id, std::string_view text) {
  if (text.empty()) return;
  std::vector<std::string>& list = Lists[id];
  auto entry = std::find(list.begin(), list.end(), text);
  if (entry == list.end()) {
    if (list.size() >= kMaxEntries) list.pop_back();
    list.emplace_back(text);
    // The new text starts at the end and takes the same move: x, y, z becomes z, x, y.
    entry = std::prev(list.end());
  }
  // Moves the entry to the front, keeping the order of the others.
  std::rotate(list.begin(), entry, std::next(entry));
}

const std::vector<std::string>& THistoryStore::Entries(uint8_t id) const {
  static const std::vector<std::string> kNone;
  const auto it = Lists.find(id);
  return it == Lists.end() ? kNone : it->second;
}
