/*
 * Checks that EscapeForShell makes one shell word of a file name, first against exact expected
 * texts, then with wildcards kept, and last by passing the result through /bin/sh and comparing
 * what comes back.
 */
#include "platform/shell_escape.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

TEST(ShellEscape, BackslashBeforeEverySpecialCharacter) {
  struct Case {
    std::string name;
    std::string expected;
  };
  // A newline and an escape byte stand in single quotes, since the shell drops a backslash
  // together with the newline after it. A leading dash gets "./" in front so that a command does
  // not take the name for an option; a dash further in stays as it is.
  const Case cases[] = {
      {"plain-name_1.txt", "plain-name_1.txt"},
      {"a b", "a\\ b"},
      {"a\tb", "a\\\tb"},
      {"it's \"x\"", "it\\'s\\ \\\"x\\\""},
      {"$(rm -rf ~)", "\\$\\(rm\\ -rf\\ \\~\\)"},
      {"a;b&c|d", "a\\;b\\&c\\|d"},
      {"<in >out", "\\<in\\ \\>out"},
      {"`x`!#{}\\", "\\`x\\`\\!\\#\\{\\}\\\\"},
      {"*?[]", "\\*\\?\\[\\]"},
      {"Müller ä.txt", "Müller\\ ä.txt"},
      {"a\nb", "a'\n'b"},
      {"a\x1b[2Jb", "a'\x1b'\\[2Jb"},
      {"", ""},
      {"-o/tmp/victim", "./-o/tmp/victim"},
      {"--", "./--"},
      {"- x", "./-\\ x"},
      {"a-b", "a-b"},
  };
  for (const auto& c : cases) EXPECT_EQ(EscapeForShell(c.name), c.expected) << c.name;
}

TEST(ShellEscape, MaskKeepsItsWildcards) {
  EXPECT_EQ(EscapeForShell("*.t?t [ab]", TWildcards::Keep), "*.t?t\\ [ab]");
  EXPECT_EQ(EscapeForShell("$x*", TWildcards::Keep), "\\$x*");
  EXPECT_EQ(EscapeForShell("-*", TWildcards::Keep), "./-*");
}

// The shell itself must read an escaped name back as one word, unchanged.
TEST(ShellEscape, ShellReadsTheNameBackAsOneWord) {
  const std::string names[] = {"a b",  "it's", "$(echo hacked)", "a;b", "x\ny", "~",
                               "a\\b", "*",    "\"q\""};
  for (const auto& name : names) {
    // The word sh fills $0, and the name arrives in "$@". printf repeats its format for each
    // argument, so a name that fell apart at its blank would print [a][b] instead of [a b].
    const std::string command = "/bin/sh -c 'printf \"[%s]\" \"$@\"' sh " + EscapeForShell(name);
    std::FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[256];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    pclose(pipe);
    EXPECT_EQ(output, "[" + name + "]") << name;
  }
}

}  // namespace
