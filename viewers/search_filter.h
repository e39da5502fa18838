#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/text.h"

// How a search compares characters: upper-case letters of ASCII and
// Latin-1 (À to Þ, without ×) fold to lower case, so that a search for
// "ärger" finds "Ärger".
char32_t FoldForSearch(char32_t c);

// What the bytes of a line must hold for the line to match a folded needle,
// tested without decoding it: the needle's longest run of printable ASCII,
// its letters in any case (no other character folds to ASCII), and one of
// the bytes that can begin the needle's first character beyond ASCII, in
// UTF-8 or as a byte of the code page.
class TSearchFilter {
 public:
  // Lets every line through.
  TSearchFilter() = default;
  TSearchFilter(const std::u32string& needle, text::TCodePage& codePage);

  // Nothing can be tested: every line is a candidate.
  bool Empty() const { return Ascii.empty() && Marks.empty(); }
  bool MayHold(std::string_view line) const;
  // How many bytes from the start hold no line that can match, where a line
  // going on past the bytes may.
  std::size_t Skippable(std::string_view bytes) const;

 private:
  std::string Ascii;
  std::string Marks;
};
