#include "viewers/search_filter.h"

#include <algorithm>

#include "viewers/byte_search.h"

namespace {

// More bytes than this make the test of a line no faster than decoding it.
constexpr std::size_t kMostMarks = 8;

std::string LongestAsciiRun(const std::u32string& needle) {
  std::string longest;
  std::string run;
  for (const char32_t c : needle) {
    if (c >= 0x20 && c < 0x7F) {
      run += static_cast<char>(c);
      if (run.size() > longest.size()) longest = run;
    } else {
      run.clear();
    }
  }
  return longest;
}

// The bytes of a code page whose characters fold to c, if the code page has
// one character a byte: a code page of several bytes a character (its bytes
// read in a row are not what they are one by one) gives no marks at all.
bool AddCodePageMarks(char32_t c, text::TCodePage& codePage, std::string& marks) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  std::u32string together;
  codePage.Decode(all, together);
  std::u32string one;
  for (int b = 0; b < 256; ++b) {
    one.clear();
    codePage.Decode(all.substr(static_cast<std::size_t>(b), 1), one);
    if (one.size() != 1 || together.size() != 256 ||
        together[static_cast<std::size_t>(b)] != one[0])
      return false;
    if (FoldForSearch(one[0]) == c) marks += static_cast<char>(b);
  }
  return true;
}

std::string MarksOf(const std::u32string& needle, text::TCodePage& codePage) {
  const auto beyond =
      std::find_if(needle.begin(), needle.end(), [](char32_t c) { return c >= 0x80; });
  if (beyond == needle.end()) return {};
  const char32_t c = *beyond;
  std::string marks;
  if (!AddCodePageMarks(c, codePage, marks)) return {};
  // In UTF-8: the first byte of the character, and of the upper-case letter
  // that folds to it.
  for (const char32_t x : {c, static_cast<char32_t>(c - 32)}) {
    if (x < 0x80 || FoldForSearch(x) != c) continue;
    const char lead = text::EncodeUtf8(x)[0];
    if (marks.find(lead) == std::string::npos) marks += lead;
  }
  return marks.size() <= kMostMarks ? marks : std::string();
}

}  // namespace

char32_t FoldForSearch(char32_t c) {
  if (c >= U'A' && c <= U'Z') return c + 32;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
  return c;
}

TSearchFilter::TSearchFilter(const std::u32string& needle, text::TCodePage& codePage)
    : Ascii(LongestAsciiRun(needle)), Marks(MarksOf(needle, codePage)) {}

bool TSearchFilter::MayHold(std::string_view line) const {
  return (Ascii.empty() || FindFoldedAscii(line, Ascii) != std::string_view::npos) &&
         (Marks.empty() || FindAnyOf(line, Marks) != std::string_view::npos);
}

std::size_t TSearchFilter::Skippable(std::string_view bytes) const {
  std::size_t skip = 0;
  if (!Ascii.empty()) {
    const std::size_t hit = FindFoldedAscii(bytes, Ascii);
    // A place near the end may begin the text that the next bytes go on with.
    const std::size_t tail = bytes.size() >= Ascii.size() ? bytes.size() - Ascii.size() + 1 : 0;
    skip = hit != std::string_view::npos ? hit : tail;
  }
  if (!Marks.empty()) {
    const std::size_t hit = FindAnyOf(bytes, Marks);
    skip = std::max(skip, hit != std::string_view::npos ? hit : bytes.size());
  }
  return skip;
}
