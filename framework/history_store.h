#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// Earlier entries of input lines, one list per history number, newest
// first. The program keeps one store in memory for its whole run; nothing
// is saved between runs.
class THistoryStore {
 public:
  static constexpr std::size_t kMaxEntries = 30;

  // Puts a text at the front of list id; an empty text is skipped and an
  // equal older entry moves to the front instead of appearing twice.
  void Add(uint8_t id, std::string_view text);
  // List id, newest first; empty when nothing was recorded.
  const std::vector<std::string>& Entries(uint8_t id) const;

 private:
  std::map<uint8_t, std::vector<std::string>> Lists;
};
