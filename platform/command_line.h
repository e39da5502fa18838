#pragma once

// The command line of every program, read with the C library's getopt_long:
// "--name=value" and "--name value", abbreviated long names, "--" ends the
// options, and an operand that starts with "-" is reached as "./-name" or
// after "--". Options and operands may come in any order.

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

enum class TOptionValue { None, Required, Optional };

// One option: its long name, a one-letter form (0 for none), whether it takes
// a value, what it does, and its line of the help text. Take gets the value
// (empty when none was given) and returns a message for a value it refuses,
// or an empty text.
struct TCommandOption {
  std::string_view Name;
  char Letter = 0;
  TOptionValue Value = TOptionValue::None;
  std::function<std::string(std::string_view value)> Take;
  std::string_view ValueName;  // "TEXT" in "--field TEXT"
  std::string_view Help;
};

// An option without a value that sets a flag.
TCommandOption FlagOption(std::string_view name, char letter, bool& flag, std::string_view help);
// The -h, --help and the --version that every program has.
TCommandOption HelpOption(bool& flag);
TCommandOption VersionOption(bool& flag);

// The options' lines of a help text, one an option, in a column:
//   -h, --help          diese Hilfe zeigen
//       --field TEXT    die Spalten ...
std::string OptionHelp(std::span<const TCommandOption> options);

struct TCommandLine {
  std::vector<std::string> Operands;
  // Why the call is wrong ("Die Option --x gibt es nicht."), or empty. Reading
  // stops at the first wrong option.
  std::string Error;
};

TCommandLine ReadCommandLine(int argc, char** argv, std::span<const TCommandOption> options);
