/*
 * Runs ReadCommandLine over small argument lists and checks the values, operands and error text
 * that come out. Read builds a new option table for each call, and its callbacks and flags write
 * into one TRead, so a test sees both what the options stored and what the parser returned.
 * OptionHelp is checked on a table of its own, without parsing.
 */
#include "platform/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Mode starts as "-" so that an option never given differs from "--mode" without a value, which
// stores "".
struct TRead {
  std::string Field;
  bool Sorted = false;
  std::string Mode = "-";
  TCommandLine Line;
};

// Reads args with a table like qzdbf's: one option with a value, a flag,
// one with an optional value, one with a letter.
TRead Read(std::vector<std::string> args) {
  TRead r;
  bool help = false;
  const TCommandOption options[] = {
      {"field", 0, TOptionValue::Required,
       [&r](std::string_view v) {
         // The value is stored before it is judged; a non-empty return is the error text that the
         // caller finds in Line.Error.
         r.Field = v;
         return v == "bad" ? std::string("Schlechtes Feld") : std::string();
       },
       "TEXT", "Spalten"},
      FlagOption("sort", 0, r.Sorted, "sortieren"),
      {"mode", 0, TOptionValue::Optional,
       [&r](std::string_view v) {
         r.Mode = v;
         return std::string();
       },
       "ART", "Art"},
      FlagOption("help", 'h', help, "Hilfe"),
  };
  // This must come before the pointers are taken: inserting moves the strings that argv points
  // into.
  args.insert(args.begin(), "prog");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  r.Line = ReadCommandLine(static_cast<int>(args.size()), argv.data(), options);
  // The error check matters for "-hx": the operands must stay empty there, even if h was taken
  // before x failed.
  if (help && r.Line.Error.empty()) r.Line.Operands.insert(r.Line.Operands.begin(), "<help>");
  return r;
}

TEST(CommandLine, ValuesInEitherFormOptionsAnywhere) {
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"--field=A:1", "--sort", "t.dbf"},
           {"--field", "A:1", "t.dbf", "--sort"},
           {"t.dbf", "--fi", "A:1", "--so"},  // unambiguous abbreviations
       }) {
    const TRead r = Read(args);
    EXPECT_EQ(r.Line.Error, "") << args[0];
    EXPECT_EQ(r.Field, "A:1") << args[0];
    EXPECT_TRUE(r.Sorted) << args[0];
    EXPECT_EQ(r.Line.Operands, std::vector<std::string>{"t.dbf"}) << args[0];
  }
  EXPECT_EQ(Read({"--mode=de", "x"}).Mode, "de");
  // An optional value only comes with "=": the next argument is an operand.
  const TRead apart = Read({"--mode", "x"});
  EXPECT_EQ(apart.Mode, "");
  EXPECT_EQ(apart.Line.Operands, std::vector<std::string>{"x"});
}

TEST(CommandLine, DoubleDashEndsTheOptions) {
  // After "--" even "--field" and "-h" are operands, so Field stays empty and no "<help>" is put
  // in front.
  const TRead r = Read({"--sort", "--", "--field", "-h", "-"});
  EXPECT_EQ(r.Line.Error, "");
  EXPECT_EQ(r.Line.Operands, (std::vector<std::string>{"--field", "-h", "-"}));
  EXPECT_EQ(r.Field, "");
  EXPECT_EQ(Read({"-h"}).Line.Operands, std::vector<std::string>{"<help>"});
  EXPECT_EQ(Read({"./-h"}).Line.Operands, std::vector<std::string>{"./-h"});
}

TEST(CommandLine, WrongCallsSayWhatIsWrong) {
  const struct {
    std::vector<std::string> Args;
    std::string Error;
  } cases[] = {
      {{"--bogus=1", "t"}, "Die Option --bogus gibt es nicht."},
      {{"-x", "t"}, "Die Option -x gibt es nicht."},
      {{"-hx"}, "Die Option -x gibt es nicht."},
      {{"t", "--field"}, "Option --field braucht einen Wert."},
      {{"--sort=yes"}, "Option --sort nimmt keinen Wert."},
      {{"--field=bad", "--bogus"}, "Schlechtes Feld"},
  };
  for (const auto& c : cases) {
    const TRead r = Read(c.Args);
    EXPECT_EQ(r.Line.Error, c.Error) << c.Args[0];
    // An error leaves no operands, not even for {"t", "--field"}, where "t" comes before the
    // fault.
    EXPECT_TRUE(r.Line.Operands.empty()) << c.Args[0];
  }
  // Each call starts afresh after a wrong one.
  EXPECT_EQ(Read({"t"}).Line.Operands, std::vector<std::string>{"t"});
}

TEST(CommandLine, HelpLinesStandInOneColumn) {
  bool flag = false;
  const TCommandOption options[] = {
      {"field", 0, TOptionValue::Required, {}, "TEXT", "die Spalten"},
      {"sort", 0, TOptionValue::Optional, {}, "de", "sortiert"},
      FlagOption("help", 'h', flag, "diese Hilfe"),
  };
  EXPECT_EQ(OptionHelp(options),
            "      --field TEXT    die Spalten\n"
            "      --sort[=de]     sortiert\n"
            "  -h, --help          diese Hilfe\n");
}

}  // namespace
