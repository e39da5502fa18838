/*
 * Checks MatchesMask and HasWildcards, which follow DOS habits rather than the shell's: case does
 * not matter, brackets are plain characters, and "*.*" also fits names without a dot.
 */
#include "platform/wildcard.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Wildcard, DosRulesWithoutRegardToCase) {
  struct Case {
    const char* name;
    const char* mask;
    bool matches;
  };
  // A mask ending in ".*" fits a name with no extension, so "brief.*" takes "brief" but not
  // "briefe". A question mark stands for exactly one character, even one of two bytes like ä. 8E
  // and 84 are Ä and ä in code page 437 and match as one letter. The last case has no c to find; a
  // matcher that tried every way to share the a's among the stars would take very long.
  const Case cases[] = {
      {"a.txt", "*.*", true},
      {"Makefile", "*.*", true},
      {"archive.tar.gz", "*.*", true},
      {"a.txt", "*.TXT", true},
      {"A.TXT", "*.txt", true},
      {"a.txt.bak", "*.txt", false},
      {"a.text", "*.txt", false},
      {"brief", "brief.*", true},
      {"brief.doc", "BRIEF.*", true},
      {"briefe", "brief.*", false},
      {"a1.dbf", "a?.dbf", true},
      {"a.dbf", "a?.dbf", false},
      {"ä.dbf", "?.dbf", true},
      {"Äpfel.txt", "äpfel.*", true},
      {"\x8E.txt", "\x84.TXT", true},
      {"[x].txt", "[x].txt", true},
      {"x.txt", "[x].txt", false},
      {"name with blanks;,.txt", "*.txt", true},
      {"readme", "readme", true},
      {"readme", "README", true},
      {"readme", "read", false},
      {"", "*", true},
      {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaab", "*a*a*a*a*a*a*a*a*c", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MatchesMask(c.name, c.mask), c.matches) << c.name << " ~ " << c.mask;
}

TEST(Wildcard, DotFilesOnlyForMasksWithADot) {
  // A leading dot has to be matched by a dot that the mask itself starts with; a star does not
  // take it.
  EXPECT_FALSE(MatchesMask(".profile", "*.*"));
  EXPECT_FALSE(MatchesMask(".profile", "*"));
  EXPECT_TRUE(MatchesMask(".profile", ".*"));
  EXPECT_TRUE(MatchesMask(".profile", ".pro*"));
  EXPECT_FALSE(MatchesMask("profile", ".*"));
}

TEST(Wildcard, HasWildcards) {
  EXPECT_TRUE(HasWildcards("*.txt"));
  EXPECT_TRUE(HasWildcards("a?"));
  EXPECT_FALSE(HasWildcards("[a].txt"));
  EXPECT_FALSE(HasWildcards("plain"));
}

}  // namespace
