// Feeds the text tools and the variable expansion arbitrary texts and checks
// what every text of the system must keep to: at most 255 characters, valid
// UTF-8 out of valid UTF-8 in, and numbers within 16 bits.
//
// The input is split at zero bytes: the first piece is the text, the next
// two are what ReplaceAll finds and puts in, the rest fill variables (the
// first byte of each picks the variable's kind).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text.h"
#include "script/text_tools.h"
#include "script/variables.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

// A result of the tools: within the limit, and valid when its input was.
void CheckText(const std::string& result, bool inputValid) {
  Check(text::CharCount(result) <= text::kMaxChars);
  if (inputValid) Check(text::IsValidUtf8(result));
}

std::vector<std::string_view> Pieces(std::string_view data) {
  std::vector<std::string_view> pieces;
  for (;;) {
    const auto end = data.find('\0');
    pieces.push_back(data.substr(0, end));
    if (end == std::string_view::npos) return pieces;
    data.remove_prefix(end + 1);
  }
}

void CheckNumbers(std::string_view s) {
  int n = 1;
  const bool ok = ReadNumber(s, n);
  Check(n >= -32768 && n <= 32767);
  if (!ok) Check(n == 0);
  Check(ParseNumber(s) == n);
  const TRect r = ParseBounds(s);
  for (const int v : {r.A.X, r.A.Y, r.B.X, r.B.Y}) Check(v >= -32768 && v <= 32767);
}

void CheckTools(std::string_view s, std::string_view find, std::string_view repl) {
  const bool valid = text::IsValidUtf8(s);
  const char c = s.empty() ? ',' : s.back();
  const bool validSeparator = static_cast<unsigned char>(c) < 0x80;
  CheckText(LeftOf(s, c), valid && validSeparator);
  CheckText(RightOf(s, c), valid && validSeparator);
  for (const unsigned n : {0U, 1U, 2U, 4U, 255U})
    CheckText(FieldOf(s, static_cast<uint8_t>(n), ','), valid);
  CheckText(FieldOf(s, static_cast<uint8_t>(s.size()), c), valid && validSeparator);
  const std::string unquoted = Unquote(s);
  CheckText(unquoted, valid);
  const std::size_t count = text::CharCount(s);
  const std::size_t inner = count < 2 ? 0 : count - 2;
  Check(text::CharCount(unquoted) == (inner < text::kMaxChars ? inner : text::kMaxChars));
  CheckText(UpperOutsideQuotes(s), valid);
  CheckText(StripOutsideQuotes(s, ' '), valid);
  CheckText(ReplaceAll(s, find, repl), valid && text::IsValidUtf8(find) && text::IsValidUtf8(repl));
}

void CheckExpansion(std::string_view s, const std::vector<std::string_view>& values) {
  TVariables vars;
  bool valid = text::IsValidUtf8(s);
  for (std::size_t i = 0; i < values.size(); ++i) {
    std::string_view value = values[i];
    const int kind = value.empty() ? 0 : static_cast<unsigned char>(value.front()) % 4;
    if (!value.empty()) value.remove_prefix(1);
    vars.Set(static_cast<int>(i % TVariables::kCount), value, static_cast<TVarKind>(kind));
    valid = valid && text::IsValidUtf8(value);
  }
  for (const TExpandMode mode : {TExpandMode::Plain, TExpandMode::Command}) {
    std::string expanded(s);
    ExpandVars(expanded, vars, mode);
    CheckText(expanded, valid);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view all(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string_view> pieces = Pieces(all);
  const std::string_view s = pieces[0];
  const std::string_view find = pieces.size() > 1 ? pieces[1] : std::string_view("|");
  const std::string_view repl = pieces.size() > 2 ? pieces[2] : std::string_view("\r");
  CheckNumbers(s);
  CheckTools(s, find, repl);
  if (pieces.size() > 3) {
    CheckExpansion(s, std::vector<std::string_view>(pieces.begin() + 3, pieces.end()));
  } else {
    CheckExpansion(s, {});
  }
  return 0;
}
