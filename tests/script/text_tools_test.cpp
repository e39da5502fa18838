/*
 * Pins down the text helpers that take script lines apart: splitting, replacing, unquoting,
 * normalising outside quotes, and reading numbers and rectangles. The tests share no state and can
 * run in any order. Two rules run through them: texts are cut at 255 characters, counted as
 * characters and not as bytes, and a number that cannot be read counts as 0.
 */
#include "script/text_tools.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TextTools, LeftOfAndRightOfSplitAtTheFirstSeparator) {
  EXPECT_EQ(LeftOf("NR=12=3", '='), "NR");
  EXPECT_EQ(RightOf("NR=12=3", '='), "12=3");
  // Without a separator the whole text counts as the right part.
  EXPECT_EQ(LeftOf("NOSEPARATOR", '='), "");
  EXPECT_EQ(RightOf("NOSEPARATOR", '='), "NOSEPARATOR");
  EXPECT_EQ(LeftOf("=X", '='), "");
  EXPECT_EQ(RightOf("X=", '='), "");
}

TEST(TextTools, FieldOf) {
  struct Case {
    std::string s;
    uint8_t n;
    std::string expected;
  };
  // Fields count from 1, and 0 is taken as 1; a field past the last is empty.
  const Case cases[] = {
      {"3,4", 4, ""},    {"1,,3", 2, ""}, {"1,,3", 3, "3"}, {"1,2,3", 1, "1"}, {"1,2,3", 0, "1"},
      {"1,2,3", 3, "3"}, {"", 1, ""},     {"a", 2, ""},     {"ä,ö", 2, "ö"},   {"a,b", 255, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FieldOf(c.s, c.n, ','), c.expected) << c.s << " field " << int{c.n};
  // At 255 characters no separator is appended: the last field still counts.
  const std::string full = std::string(250, 'x') + ",abcd";
  EXPECT_EQ(FieldOf(full, 2, ','), "abcd");
}

TEST(TextTools, ReplaceAll) {
  EXPECT_EQ(ReplaceAll("a|b|c", "|", "\n"), "a\nb\nc");
  // An empty search text leaves the text alone.
  EXPECT_EQ(ReplaceAll("abc", "", "x"), "abc");
  EXPECT_EQ(ReplaceAll("aaa", "aa", "b"), "ba");
  // The search starts again at the beginning: "aab" -> "ab" -> "b".
  EXPECT_EQ(ReplaceAll("aab", "ab", "b"), "b");
  // A replacement that holds what it replaces still ends.
  EXPECT_EQ(ReplaceAll("a.a", "a", "aa"), "aa.aa");
  // Growing texts are cut at 255 characters.
  EXPECT_EQ(ReplaceAll(std::string(200, '|'), "|", "ab"), [] {
    // The 200 bars would grow to 400 characters; the cut at 255 falls inside a pair, so the result
    // ends in "a".
    std::string s;
    while (s.size() < 255) s += "ab";
    return s.substr(0, 255);
  }());
}

TEST(TextTools, UnquoteRemovesFirstAndLastCharacter) {
  EXPECT_EQ(Unquote("\"Datei\""), "Datei");
  // The outer characters go whether or not they are quotes.
  EXPECT_EQ(Unquote("DATEI"), "ATE");
  EXPECT_EQ(Unquote("\"\""), "");
  EXPECT_EQ(Unquote("X"), "");
  EXPECT_EQ(Unquote(""), "");
  EXPECT_EQ(Unquote("\"Grüße\""), "Grüße");
  // Whole characters are removed, two bytes for each umlaut here.
  EXPECT_EQ(Unquote("äxö"), "x");
}

// A text whose first and last bytes are ASCII is taken apart without
// decoding; only its length decides whether it is cut.
TEST(TextTools, UnquoteCutsTheInnerTextAt255Characters) {
  const std::string x255(255, 'x');
  EXPECT_EQ(Unquote("\"" + x255 + "\""), x255);
  EXPECT_EQ(Unquote("\"" + x255 + "y\""), x255);
  std::string umlauts;
  for (int i = 0; i < 200; ++i) umlauts += "ä";
  EXPECT_EQ(Unquote("\"" + umlauts + "\""), umlauts);
  // 400 umlauts are cut to 255, which take 510 bytes.
  EXPECT_EQ(Unquote("\"" + umlauts + umlauts + "\"").size(), 255u * 2);
}

TEST(TextTools, NormalFormOutsideQuotes) {
  EXPECT_EQ(UpperOutsideQuotes("nr = 12"), "NR = 12");
  EXPECT_EQ(UpperOutsideQuotes("titel=\"Datei öffnen\" x"), "TITEL=\"Datei öffnen\" X");
  EXPECT_EQ(UpperOutsideQuotes("a\"b"), "A\"b");  // an odd quote: the rest counts as quoted
  EXPECT_EQ(UpperOutsideQuotes("äöüß"), "äöüß");
  EXPECT_EQ(StripOutsideQuotes("NR = 12", ' '), "NR=12");
  EXPECT_EQ(StripOutsideQuotes("T = \"a b\" c", ' '), "T=\"a b\"c");
  EXPECT_EQ(StripOutsideQuotes("A\tB", ' '), "A\tB");
}

TEST(TextTools, NumberRules) {
  struct Case {
    std::string s;
    bool ok;
    int value;
  };
  // Values up to 2147483647, or eight hex digits, are accepted and then wrapped to signed 16 bits:
  // 70000 - 65536 = 4464, and 65535 becomes -1. Blanks may lead but not follow, and a sign goes
  // before the "$".
  const Case cases[] = {
      {"7", true, 7},
      {"-3", true, -3},
      {"+5", true, 5},
      {"$1F", true, 31},
      {"$1f", true, 31},
      {"-$10", true, -16},
      {"   42", true, 42},
      {"0005", true, 5},
      {"70000", true, 4464},
      {"65535", true, -1},
      {"32768", true, -32768},
      {"2147483647", true, -1},
      {"2147483648", false, 0},
      {"-2147483648", false, 0},
      {"$FFFFFFFF", true, -1},
      {"$100000000", false, 0},
      {"99999999999999999999", false, 0},
      {"12a", false, 0},
      {"", false, 0},
      {" ", false, 0},
      {"-", false, 0},
      {"$", false, 0},
      {"$G", false, 0},
      {"12 ", false, 0},
      {"1 2", false, 0},
      {"--1", false, 0},
      {"$-1", false, 0},
      {"1.5", false, 0},
      {"١", false, 0},
  };
  for (const auto& c : cases) {
    // Starts at 99 so that a refused text must be seen to set the result to 0.
    int out = 99;
    EXPECT_EQ(ReadNumber(c.s, out), c.ok) << '"' << c.s << '"';
    EXPECT_EQ(out, c.value) << '"' << c.s << '"';
    EXPECT_EQ(ParseNumber(c.s), c.value) << '"' << c.s << '"';
  }
}

TEST(TextTools, ParseBounds) {
  EXPECT_EQ(ParseBounds("10,5,70,18"), TRect(10, 5, 70, 18));
  EXPECT_EQ(ParseBounds("10,5"), TRect(10, 5, 0, 0));
  // An unreadable part becomes 0, hex $10 is 16, and a fifth part is ignored.
  EXPECT_EQ(ParseBounds("X,5,$10,-1,99"), TRect(0, 5, 16, -1));
  EXPECT_EQ(ParseBounds(""), TRect(0, 0, 0, 0));
}

TEST(TextTools, ResultsAreCutAt255Characters) {
  std::string long_text;
  for (int i = 0; i < 300; ++i) long_text += "ä";
  EXPECT_EQ(RightOf("=" + long_text, '='), std::string(long_text, 0, 255 * 2));
  EXPECT_EQ(UpperOutsideQuotes(long_text).size(), 255u * 2);
}

}  // namespace
