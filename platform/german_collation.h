#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

// German alphabetical order as a German reader expects it (DIN 5007-1:
// "ä" sorts with "a", "ß" as "ss", case only where all else is equal),
// from ICU's collator for "de". A text's sort key compares byte by byte
// in that order, so that a key is made once per text and sorting then
// costs no more than sorting bytes.
class TGermanCollation {
 public:
  TGermanCollation();
  ~TGermanCollation();
  TGermanCollation(const TGermanCollation&) = delete;
  TGermanCollation& operator=(const TGermanCollation&) = delete;

  // Appends the sort key of a UTF-8 text (without the collator: the text's
  // own bytes).
  void AppendKey(std::string_view utf8, std::string& key);
  // Appends the first maxBytes bytes of that key, or all of it where it is
  // shorter, and returns how many it appended. ICU makes only the part
  // asked for, which for a short part is a fraction of the work.
  std::size_t AppendKeyPrefix(std::string_view utf8, std::size_t maxBytes, std::string& key);

 private:
  struct TState;
  std::unique_ptr<TState> State;
};
