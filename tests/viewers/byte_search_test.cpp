/*
 * Checks two searches, each in two forms (the plain one and the other): a find that ignores the
 * case of ASCII letters, and a find for the first byte out of a set. Both forms must agree with a
 * fixed table or with std::string's own search on random texts. The needles are in lower case
 * throughout; only the searched text varies in case. The generators have fixed seeds, so a round
 * number in a failure names the same input on a rerun.
 */
#include "viewers/byte_search.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

// Lower-cases the ASCII letters of the text and looks for the needle.
std::size_t FindInLowered(std::string text, const std::string& needle) {
  // Setting 0x20 outside A to Z would turn '@' (0x40) into '`' (0x60) and make false matches.
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c | 0x20);
  return text.find(needle);
}

TEST(ByteSearch, FindsTheFirstPlaceWithLettersInAnyCase) {
  const std::string x40(40, 'x');
  struct Case {
    std::string bytes;
    std::string needle;
    std::size_t at;
  };
  // In the "xy" case the x bytes fill 0 to 39 and Y is at 40, so the match starts at 39. The last
  // case holds a second match at 83, which must not win.
  const Case cases[] = {
      {"Ende der MESSUNG", "messung", 9},
      {"@[\\]^", "`{|}~", std::string::npos},  // one bit apart from letters, no case of them
      {"`{|}~", "`{|}~", 0},
      {"AB\xC1\xE1", "\xE1", 3},  // a byte beyond ASCII only as itself
      {x40 + "yz", "yz", 40},     // at the very end, past the last full block
      {x40 + "Y", "xy", 39},
      {"ab", "abc", std::string::npos},
      {"", "a", std::string::npos},
      {x40 + "aXb" + x40 + "axB", "axb", 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes + " / " + c.needle);
    EXPECT_EQ(FindFoldedAscii(c.bytes, c.needle), c.at);
    EXPECT_EQ(FindFoldedAsciiPlain(c.bytes, c.needle), c.at);
  }
}

TEST(ByteSearch, RandomTextsGiveWhatALoweredCopyGives) {
  std::mt19937 random(11);
  // '@' and '`', like 0xC1 and 0xE1, differ only in bit 0x20, so folding that bit beyond the
  // letters shows up here.
  const char bytes[] = {'a', 'A', 'b', 'B', '@', '`', ' ', '\xE1', '\xC1', 'z', '\r'};
  const char needleBytes[] = {'a', 'b', '`', ' ', 'z', '\xE1'};
  for (int round = 0; round < 3000; ++round) {
    std::string text(random() % 100, ' ');
    for (char& c : text) c = bytes[random() % sizeof bytes];
    std::string needle(1 + random() % 4, ' ');
    for (char& c : needle) c = needleBytes[random() % sizeof needleBytes];
    SCOPED_TRACE(testing::Message() << "round " << round);
    ASSERT_EQ(FindFoldedAscii(text, needle), FindInLowered(text, needle));
    ASSERT_EQ(FindFoldedAsciiPlain(text, needle), FindInLowered(text, needle));
  }
}

TEST(ByteSearch, FindAnyOfGivesTheFirstByteOfTheSet) {
  std::mt19937 random(5);
  const char bytes[] = {'a', '\xC3', '\x94', '\x99', '\0', 'z'};
  // The set with NUL needs its length given; from the bare literal it would be empty.
  const std::string sets[] = {"\xC3", "\x94\x99", "\xC3\x94\x99", std::string("\0z", 2)};
  for (int round = 0; round < 2000; ++round) {
    std::string text(random() % 80, 'a');
    for (char& c : text)
      if (random() % 16 == 0) c = bytes[random() % sizeof bytes];
    const std::string& set = sets[random() % 4];
    SCOPED_TRACE(testing::Message() << "round " << round);
    ASSERT_EQ(FindAnyOf(text, set), text.find_first_of(set));
    ASSERT_EQ(FindAnyOfPlain(text, set), text.find_first_of(set));
  }
}

}  // namespace
