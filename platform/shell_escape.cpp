#include "platform/shell_escape.h"

#include "platform/text.h"

namespace {

constexpr std::string_view kSpecial = " \t!\"#$&'();<>\\`{}|~";
constexpr std::string_view kWildcards = "*?[]";

}  // namespace

std::string EscapeForShell(std::string_view name, TWildcards wildcards) {
  std::string out;
  out.reserve(name.size() * 2 + 2);
  if (!name.empty() && name.front() == '-') out += "./";
  for (const char c : name) {
    const bool wildcard = kWildcards.find(c) != std::string_view::npos;
    if (kSpecial.find(c) != std::string_view::npos ||
        (wildcard && wildcards == TWildcards::Escape)) {
      out += '\\';
      out += c;
    } else if (text::IsAsciiControl(static_cast<unsigned char>(c))) {
      // Between single quotes every character is taken literally, a
      // newline included; a backslash before a newline would remove it.
      out += '\'';
      out += c;
      out += '\'';
    } else {
      out += c;
    }
  }
  return out;
}
