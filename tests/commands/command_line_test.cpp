/*
 * Checks how PrepareCall turns a stored command line and the script's variables into the call for
 * the interpreter. Each table row sets variable 1 to a value of some kind and expects a command,
 * an interactive call or a refusal. The kind decides how the value is inserted: text goes in raw,
 * names are escaped for the shell.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "commands/dos_command.h"

namespace {

struct CallCase {
  const char* Name;
  std::string CommandLine;
  std::string Value;  // variable 1
  TVarKind Kind;
  std::string Command;  // after -c
  bool Interactive;
  // Empty when the call is accepted. As a view it owns nothing, so the text behind it must outlive
  // the row.
  std::string_view Refusal;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CallCase; without it a failure would print the row's raw bytes.
void PrintTo(const CallCase& c, std::ostream* os) { *os << c.Name; }

class PrepareCallTest : public testing::TestWithParam<CallCase> {};

TEST_P(PrepareCallTest, BuildsTheInterpreterCall) {
  const CallCase& c = GetParam();
  TVariables vars;
  vars.Set(1, c.Value, c.Kind);
  const TInterpreterCall call = PrepareCall(c.CommandLine, vars);
  EXPECT_EQ(call.Interactive, c.Interactive);
  EXPECT_EQ(call.Refusal, c.Refusal);
  // The Command of a refused call is left unchecked, so the empty one in those rows promises
  // nothing.
  if (c.Refusal.empty()) {
    EXPECT_EQ(call.Command, c.Command);
  }
}

const std::string k247(247, 'x');
// In UTF-8 each umlaut takes two bytes, so this is 247 characters but 494 bytes; a limit counted
// in bytes would refuse it.
const std::string k247Umlauts = [] {
  std::string s;
  for (int i = 0; i < 247; ++i) s += "ä";
  return s;
}();

// The longest accepted command here is "echo " plus 247, or 252 characters; 124 escaped blanks
// make 5 + 248 = 253 and are refused. A mask keeps * ? and [ ] but still has its blanks escaped.
// The value %%1 is refused as text because it leads back to itself, yet goes in literally as a
// file name. Row names become part of the test names, so they must be unique and free of blanks.
INSTANTIATE_TEST_SUITE_P(
    Table, PrepareCallTest,
    testing::Values(
        CallCase{"NoCommandIsInteractive", "", "", TVarKind::Text, "", true, ""},
        CallCase{"TailBecomesDashC", "/C ls -l", "", TVarKind::Text, "ls -l", false, ""},
        CallCase{"EmptyVariableStillRuns", "/C %%1", "", TVarKind::Text, "", false, ""},
        CallCase{"TextInsertedAsTyped", "/C echo %%1", "a b;$(x)", TVarKind::Text, "echo a b;$(x)",
                 false, ""},
        CallCase{"NameWithBlank", "/C cat %%1", "a b", TVarKind::FileName, "cat a\\ b", false, ""},
        CallCase{"NameWithQuotes", "/C cat %%1", "it's \"x\"", TVarKind::FileName,
                 "cat it\\'s\\ \\\"x\\\"", false, ""},
        CallCase{"NameWithSubstitution", "/C cat %%1", "$(rm x)", TVarKind::FileName,
                 "cat \\$\\(rm\\ x\\)", false, ""},
        CallCase{"NameWithSemicolon", "/C cat %%1", "x;y", TVarKind::PathName, "cat x\\;y", false,
                 ""},
        CallCase{"NameWildcardsEscaped", "/C ls %%1", "*.t?t", TVarKind::FileName, "ls \\*.t\\?t",
                 false, ""},
        CallCase{"MaskKeepsWildcards", "/C ls %%1", "my dir/*.[ch]", TVarKind::FileMask,
                 "ls my\\ dir/*.[ch]", false, ""},
        CallCase{"NameIsNotExpandedAgain", "/C cat %%1", "%%1", TVarKind::FileName, "cat %%1",
                 false, ""},
        CallCase{"ExactlyAtTheLimit", "/C echo %%1", k247, TVarKind::Text, "echo " + k247, false,
                 ""},
        CallCase{"LimitCountsCharacters", "/C echo %%1", k247Umlauts, TVarKind::Text,
                 "echo " + k247Umlauts, false, ""},
        CallCase{"OneBeyondTheLimit", "/C echo %%1", k247 + "x", TVarKind::Text, "", false,
                 kTooLongText},
        // The backslashes count: 124 blanks become 248 characters.
        CallCase{"EscapesCountTowardsTheLimit", "/C echo %%1", std::string(124, ' '),
                 TVarKind::FileName, "", false, kTooLongText},
        CallCase{"ValueThatRefersToItself", "/C echo %%1", "%%1", TVarKind::Text, "", false,
                 kEndlessText}),
    [](const testing::TestParamInfo<CallCase>& param) { return std::string(param.param.Name); });

TEST(PrepareCallTest, LeavesTheStoredTextAsItIs) {
  TVariables vars;
  vars.Set(1, "a.txt", TVarKind::FileName);
  const std::string stored = "/C cp %%1 %%2";
  // Variable 2 is not set yet and expands to nothing, which leaves the blank before it at the end.
  EXPECT_EQ(PrepareCall(stored, vars).Command, "cp a.txt ");
  vars.Set(2, "/tmp/b c", TVarKind::PathName);
  EXPECT_EQ(PrepareCall(stored, vars).Command, "cp a.txt /tmp/b\\ c");
  EXPECT_EQ(stored, "/C cp %%1 %%2");
}

}  // namespace
