#include "platform/command_line.h"

#include <getopt.h>

#include <algorithm>
#include <string_view>
#include <utility>

namespace {

// getopt_long's value for an option without a letter: beyond every char.
constexpr int kFirstLongOnly = 256;

int HasArg(TOptionValue value) {
  switch (value) {
    case TOptionValue::Required:
      return required_argument;
    case TOptionValue::Optional:
      return optional_argument;
    case TOptionValue::None:
      break;
  }
  return no_argument;
}

// The option getopt_long returned as code, or nullptr.
const TCommandOption* Find(std::span<const TCommandOption> options, int code) {
  for (std::size_t i = 0; i < options.size(); ++i) {
    const TCommandOption& o = options[i];
    if (o.Letter != 0 ? code == o.Letter : code == kFirstLongOnly + static_cast<int>(i)) return &o;
  }
  return nullptr;
}

// The option as the user wrote it: the argument up to any "=", or "-x"
// for a letter inside a group such as "-hx".
std::string Written(std::string_view arg, int letter) {
  if (arg.starts_with("--")) return std::string(arg.substr(0, arg.find('=')));
  return letter != 0 ? std::string{'-', static_cast<char>(letter)} : std::string(arg);
}

}  // namespace

TCommandOption FlagOption(std::string_view name, char letter, bool& flag, std::string_view help) {
  return {name,
          letter,
          TOptionValue::None,
          [&flag](std::string_view) {
            flag = true;
            return std::string();
          },
          {},
          help};
}

TCommandOption HelpOption(bool& flag) {
  return FlagOption("help", 'h', flag, "diese Hilfe zeigen");
}

TCommandOption VersionOption(bool& flag) {
  return FlagOption("version", 0, flag, "die Versionsnummer zeigen");
}

std::string OptionHelp(std::span<const TCommandOption> options) {
  std::vector<std::string> forms;
  std::size_t width = 0;
  for (const TCommandOption& o : options) {
    std::string form = o.Letter != 0 ? std::string{'-', o.Letter, ','} + " --" : "    --";
    form += o.Name;
    if (o.Value == TOptionValue::Required) form += " " + std::string(o.ValueName);
    if (o.Value == TOptionValue::Optional) form += "[=" + std::string(o.ValueName) + "]";
    width = std::max(width, form.size());
    forms.push_back(std::move(form));
  }
  std::string out;
  for (std::size_t i = 0; i < options.size(); ++i) {
    out += "  " + forms[i] + std::string(width - forms[i].size() + 4, ' ');
    out += options[i].Help;
    out += '\n';
  }
  return out;
}

TCommandLine ReadCommandLine(int argc, char** argv, std::span<const TCommandOption> options) {
  std::vector<std::string> names;  // getopt_long wants them ending in NUL
  names.reserve(options.size());
  std::vector<option> longOptions;
  // The leading ':' makes a missing value its own answer, and opterr = 0
  // keeps getopt's English messages off stderr: the messages are ours.
  std::string letters = ":";
  for (std::size_t i = 0; i < options.size(); ++i) {
    const TCommandOption& o = options[i];
    names.emplace_back(o.Name);
    const int code = o.Letter != 0 ? o.Letter : kFirstLongOnly + static_cast<int>(i);
    longOptions.push_back({names.back().c_str(), HasArg(o.Value), nullptr, code});
    if (o.Letter == 0) continue;
    letters += o.Letter;
    if (o.Value == TOptionValue::Required) letters += ':';
    if (o.Value == TOptionValue::Optional) letters += "::";
  }
  longOptions.push_back({nullptr, 0, nullptr, 0});

  TCommandLine result;
  opterr = 0;
  optind = 0;  // 0, not 1: glibc then starts afresh on every call
  for (int code = 0; result.Error.empty();) {
    code = getopt_long(argc, argv, letters.c_str(), longOptions.data(), nullptr);
    if (code == -1) break;
    const std::string_view arg = argv[optind - 1];
    if (code == ':') {
      result.Error = "Option " + Written(arg, optopt) + " braucht einen Wert.";
    } else if (code == '?') {
      // A long option that takes no value but got one comes back with its code.
      const bool known = optopt != 0 && arg.starts_with("--");
      result.Error = known ? "Option " + Written(arg, 0) + " nimmt keinen Wert."
                           : "Die Option " + Written(arg, optopt) + " gibt es nicht.";
    } else if (const TCommandOption* o = Find(options, code); o != nullptr) {
      result.Error = o->Take(optarg != nullptr ? std::string_view(optarg) : std::string_view());
    }
  }
  if (!result.Error.empty()) return result;
  for (int i = optind; i < argc; ++i) result.Operands.emplace_back(argv[i]);
  return result;
}
