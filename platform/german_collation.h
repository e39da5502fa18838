#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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
  // Appends one key made of the whole keys of several texts, as ICU merges
  // keys: level by level, each text's part of a level in turn and ended,
  // so that the first text counts first within a level, and case counts
  // only where all texts agree in their letters and accents.
  void AppendMergedKey(const std::vector<std::string_view>& keys, std::string& key);
  // Appends the beginning of the merged key of texts: its first maxBytes
  // bytes, and no more than FirstLevelEnd(key, firstLevelTexts) of them
  // (kAllTexts: no such end). Of each text's key only the part the cut
  // needs is made (mostly the first level of the first few texts).
  // keptKey(j) gives the whole key of text j where it is at hand, else
  // null; it is asked at most once for each j.
  using TKeptKey = std::function<const std::string*(std::size_t)>;
  static constexpr std::size_t kAllTexts = static_cast<std::size_t>(-1);
  void AppendMergedKeyPrefix(const std::vector<std::string_view>& texts, const TKeptKey& keptKey,
                             std::size_t maxBytes, std::size_t firstLevelTexts, std::string& key);
  // The length of the beginning of a merged key that holds the first level
  // of its first n texts and the byte that ends it. Keys that agree in it
  // agree in the letters of those texts; keys cut so are never beginnings
  // of each other. Without the collator, the whole key.
  std::size_t FirstLevelEnd(std::string_view mergedKey, std::size_t n) const;

 private:
  struct TState;
  std::unique_ptr<TState> State;
};
