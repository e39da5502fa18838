#include "script/variables.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Variables, RangeAndCut) {
  TVariables vars;
  for (int i : {0, 50, 100}) EXPECT_EQ(vars.Get(i), "");
  vars.Set(100, "last");
  vars.Set(101, "outside");
  vars.Set(-1, "outside");
  EXPECT_EQ(vars.Get(100), "last");
  EXPECT_EQ(vars.Get(101), "");
  EXPECT_EQ(vars.Get(-1), "");
  std::string umlauts;
  for (int i = 0; i < 300; ++i) umlauts += "ü";
  vars.Set(1, umlauts, TVarKind::FileName);
  EXPECT_EQ(vars.Get(1), umlauts.substr(0, 255 * 2));
  EXPECT_EQ(vars.Kind(1), TVarKind::FileName);
  EXPECT_EQ(vars.Kind(2), TVarKind::Text);
  EXPECT_EQ(vars.Kind(500), TVarKind::Text);
}

class ExpandVarsTest : public ::testing::Test {
 protected:
  ExpandVarsTest() {
    Vars.Set(1, "A.TXT");
    Vars.Set(2, "B:");
    Vars.Set(3, "ab");
    Vars.Set(12, "twelve");
    Vars.Set(100, "hundred");
  }

  std::string Expanded(std::string s, TExpandMode mode = TExpandMode::Plain, bool complete = true) {
    EXPECT_EQ(ExpandVars(s, Vars, mode), complete) << s;
    return s;
  }

  TVariables Vars;
};

TEST_F(ExpandVarsTest, ReplacesReferences) {
  struct Case {
    std::string s;
    std::string expected;
  };
  const Case cases[] = {
      {"COPY %%1 %%2", "COPY A.TXT B:"},
      {"X%%3Y%%3Z", "XabYabZ"},
      {"no reference", "no reference"},
      {"%%12a", "twelvea"},   // longest prefix that is a number
      {"%%0005x", "ABx"},     // all four digits belong to the reference
      {"%%00012", "A.TXT2"},  // four characters at most: 0001
      {"%%100", "hundred"},
      {"%%1000", ""},            // beyond the table: nothing
      {"%%-3x", "x"},            // a sign, out of range
      {"%%$0C!", "twelve!"},     // hex
      {"%% 1", "A.TXT"},         // leading blanks belong to the number rules
      {"50%%", "50%%"},          // "%%" at the end stays
      {"%%x %%1", "%%x A.TXT"},  // "%%" before a letter stays, the search goes on
      {"%%%%1", "%%A.TXT"},
      {"%1 %", "%1 %"},
  };
  Vars.Set(5, "AB");
  for (const auto& c : cases) EXPECT_EQ(Expanded(c.s), c.expected) << c.s;
}

TEST_F(ExpandVarsTest, EmptyVariableInsertsNothing) {
  Vars.Set(5, "");
  EXPECT_EQ(Expanded("a%%5b"), "ab");
}

TEST_F(ExpandVarsTest, InsertedTextIsExpandedAgain) {
  Vars.Set(4, "%%1 and %%2");
  EXPECT_EQ(Expanded("[%%4]"), "[A.TXT and B:]");
  // A value ending in "%" meets a "%" of the text: the search starts at the beginning.
  Vars.Set(6, "%");
  EXPECT_EQ(Expanded("%%6%1"), "A.TXT");
}

TEST_F(ExpandVarsTest, CutAt255Characters) {
  Vars.Set(7, std::string(200, 'v'));
  EXPECT_EQ(Expanded("%%7%%7", TExpandMode::Plain, false), std::string(255, 'v'));
  EXPECT_EQ(Expanded(std::string(250, 'x') + "%%2"), std::string(250, 'x') + "B:");
  // A text that is already too long is cut even where it holds no reference.
  EXPECT_EQ(Expanded(std::string(300, 'x'), TExpandMode::Plain, false), std::string(255, 'x'));
  EXPECT_EQ(Expanded(std::string(255, '\xff') + "x", TExpandMode::Plain, false),
            std::string(255, '\xff'));
}

TEST_F(ExpandVarsTest, SelfReferenceEnds) {
  Vars.Set(8, "%%8");
  EXPECT_EQ(Expanded("%%8", TExpandMode::Plain, false), "%%8");
  Vars.Set(9, "x%%9");
  // The text grows to the limit; the last reference loses its digits there.
  EXPECT_EQ(Expanded("%%9", TExpandMode::Plain, false), std::string(253, 'x') + "%%");
  Vars.Set(10, "%%11");
  Vars.Set(11, "%%10");
  Expanded("%%10", TExpandMode::Plain, false);
}

TEST_F(ExpandVarsTest, CommandModeEscapesNames) {
  Vars.Set(20, "Mein Brief.txt", TVarKind::FileName);
  Vars.Set(21, "it's \"x\"", TVarKind::FileName);
  Vars.Set(22, "$(rm -rf ~);ls", TVarKind::PathName);
  Vars.Set(23, "*.t?t", TVarKind::FileMask);
  Vars.Set(24, "a b", TVarKind::Text);
  Vars.Set(25, "%%1", TVarKind::FileName);
  Vars.Set(26, "a\nb", TVarKind::FileName);
  struct Case {
    std::string s;
    std::string expected;
  };
  const Case cases[] = {
      {"type %%20", "type Mein\\ Brief.txt"},
      {"type %%21", "type it\\'s\\ \\\"x\\\""},
      {"cd %%22", "cd \\$\\(rm\\ -rf\\ \\~\\)\\;ls"},
      {"ls %%23", "ls *.t?t"},
      {"echo %%24", "echo a b"},
      {"cat %%25", "cat %%1"},  // a name is data: not expanded again
      {"cat %%26", "cat a'\n'b"},
  };
  for (const auto& c : cases) EXPECT_EQ(Expanded(c.s, TExpandMode::Command), c.expected) << c.s;
  // Plain mode inserts names as they are, and still as data.
  EXPECT_EQ(Expanded("%%20 %%25"), "Mein Brief.txt %%1");
  // A name's characters never become digits of a reference before it.
  Vars.Set(27, "1", TVarKind::FileName);
  Vars.Set(28, "%%", TVarKind::Text);
  EXPECT_EQ(Expanded("%%28%%27"), "%%1");
}

TEST_F(ExpandVarsTest, EscapingThatOverflowsIsIncomplete) {
  Vars.Set(30, std::string(200, ' '), TVarKind::FileName);
  EXPECT_EQ(Expanded("%%30", TExpandMode::Command, false).size(), 255u);
}

}  // namespace
