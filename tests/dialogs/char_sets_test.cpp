/*
 * Tests the character sets of the input lines from two sides: a table of accepted and refused
 * characters for each set, and the number of characters in the sets, which also catches an extra
 * one that no table row names.
 */
#include "dialogs/char_sets.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct SetCase {
  const char* Name;
  const TCharSet& (*Set)();
  std::string Accepts;
  std::string Refuses;
};

class CharSets : public ::testing::TestWithParam<SetCase> {};

TEST_P(CharSets, AcceptExactlyTheirCharacters) {
  const SetCase& c = GetParam();
  const TCharSet& set = c.Set();
  for (char ch : c.Accepts)
    EXPECT_TRUE(InSet(set, static_cast<uint8_t>(ch))) << c.Name << " '" << ch << "'";
  for (char ch : c.Refuses)
    EXPECT_FALSE(InSet(set, static_cast<uint8_t>(ch))) << c.Name << " '" << ch << "'";
  // Every set: control codes 1 to 31 yes; 0, 127 and 128 and above never.
  for (int code = 1; code <= 31; ++code)
    EXPECT_TRUE(set.test(static_cast<std::size_t>(code))) << c.Name;
  EXPECT_FALSE(set.test(0)) << c.Name;
  for (int code = 127; code <= 255; ++code)
    EXPECT_FALSE(set.test(static_cast<std::size_t>(code))) << c.Name;
}

// Refused by all three file sets; the rows for names and paths add the signs that only the wider
// sets take.
const std::string kFileRefused = " \"|+,;<=>[]";

INSTANTIATE_TEST_SUITE_P(
    Sets, CharSets,
    ::testing::Values(
        SetCase{"Ascii", AsciiChars, " !\"#*:?\\|~azAZ09+,/;<=>[]`", ""},
        SetCase{"FileName", FileNameChars, "azAZ09`!#$%&'()-.@^_{}~", kFileRefused + "/:\\*?"},
        SetCase{"Path", PathChars, "azAZ09`!#$%&'()-.@^_{}~:\\/", kFileRefused + "*?"},
        SetCase{"FileMask", FileMaskChars, "azAZ09`!#$%&'()-.@^_{}~:\\/*?", kFileRefused},
        SetCase{"Date", DateChars, "0123456789.", " :aA-/"},
        SetCase{"Time", TimeChars, "0123456789:", " .aA-/"}),
    [](const auto& p) { return std::string(p.param.Name); });

TEST(CharSetsCount, FileNameSetHoldsOnlyTheListedCharacters) {
  // 31 control codes, 52 letters, 10 digits and 17 signs.
  EXPECT_EQ(FileNameChars().count(), 31u + 52u + 10u + 17u);
  // A path adds colon, backslash and slash, a mask also star and question mark: 110, 113 and 115
  // characters.
  EXPECT_EQ(PathChars().count(), FileNameChars().count() + 3);
  EXPECT_EQ(FileMaskChars().count(), PathChars().count() + 2);
  // Codes 1 to 126 without a gap.
  EXPECT_EQ(AsciiChars().count(), 126u);
}

}  // namespace
