/*
 * Checks single script values by reading them with the script tools and comparing the result with
 * the text as written. Numbers, alone or inside SIZE, go through CheckNumberText, and both quote
 * checks share CheckQuotes. A warning does not end a check: the number and quote checks still
 * return the value that applies. Script text put into messages is mostly passed through Shown
 * first.
 */
#include "app/checker/value_checks.h"

#include <charconv>
#include <cstdint>

#include "platform/text.h"
#include "script/text_tools.h"
#include "script/variables.h"

namespace {

constexpr std::string_view kMark = "%%";
// The desktop of an 80 x 25 screen: the rows between menu bar and status line.
constexpr int kDesktopWidth = 80;
constexpr int kDesktopHeight = 23;

// The number as written, wider than the 16 bits the loader keeps; false
// when the text is no number at all.
bool WideValue(std::string_view s, int64_t& value) {
  // ReadNumber decides whether the text is a number at all. The front() calls below are unguarded
  // and rely on it having refused empty or blank text.
  int ignored = 0;
  if (!ReadNumber(s, ignored)) return false;
  while (s.front() == ' ') s.remove_prefix(1);
  const bool negative = s.front() == '-';
  if (s.front() == '-' || s.front() == '+') s.remove_prefix(1);
  const int base = s.front() == '$' ? 16 : 10;
  if (base == 16) s.remove_prefix(1);
  uint64_t magnitude = 0;
  std::from_chars(s.data(), s.data() + s.size(), magnitude, base);
  value = negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude);
  return true;
}

bool IsQuoted(std::string_view s) { return s.size() >= 2 && s.front() == '"' && s.back() == '"'; }

}  // namespace

// Tab is tested first because it is a control character too. The unsigned byte keeps the shift and
// mask within kHex: byte 27 becomes \x1B.
std::string Visible(std::string_view text) {
  std::string out;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\t') {
      out += "\\t";
    } else if (text::IsAsciiControl(byte)) {
      constexpr std::string_view kHex = "0123456789ABCDEF";
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    } else {
      out += c;
    }
  }
  return out;
}

std::string Shown(std::string_view text) { return "„" + Visible(text) + "“"; }

int CheckNumberText(int line, std::string_view what, std::string_view text, TCheckReport& report) {
  int value = 0;
  int64_t wide = 0;
  if (!WideValue(text, wide)) {
    report.Warn(line, std::string(what) + " " + Shown(text) + " ist keine Zahl; es gilt 0");
    return 0;
  }
  // Reads the text again as the loader does. With 70000 wide stays 70000 while the low 16 bits
  // give 4464, so the two differ and the warning names 4464.
  ReadNumber(text, value);
  if (wide != value)
    report.Warn(line, std::string(what) + " " + Shown(text) + " passt nicht in 16 Bit; es gilt " +
                          std::to_string(value));
  return value;
}

int CheckNumber(const TKeyLine& line, TCheckReport& report) {
  return CheckNumberText(line.Line, line.Key, line.Value, report);
}

void CheckBounds(const TKeyLine& line, TCheckReport& report) {
  int n[4] = {};
  const std::string& v = line.Value;
  // Four fields means a filled fourth, no fifth, and no gap between two commas.
  const bool four = !FieldOf(v, 4, ',').empty() && FieldOf(v, 5, ',').empty() &&
                    v.find(",,") == std::string::npos;
  if (!four) {
    report.Warn(line.Line,
                "SIZE=" + v + " sind nicht vier Zahlen x1,y1,x2,y2; was fehlt, gilt als 0");
  }
  for (uint8_t i = 0; i < 4; ++i) {
    const std::string field = FieldOf(v, static_cast<uint8_t>(i + 1), ',');
    // An empty field keeps its 0 without a second warning, since the count was reported above. For
    // 5,2,30 the last value stays 0, which is not above 2, so the area warning follows as well.
    if (!field.empty()) n[i] = CheckNumberText(line.Line, "SIZE-Wert", field, report);
  }
  if (n[2] <= n[0] || n[3] <= n[1]) {
    // The limits are inclusive: 0,0,80,23 fills the desktop exactly and passes.
    report.Warn(line.Line, "SIZE=" + v +
                               " ergibt keine Fläche: x2 muss größer als x1 und y2 größer als y1 "
                               "sein");
  } else if (n[0] < 0 || n[1] < 0 || n[2] > kDesktopWidth || n[3] > kDesktopHeight) {
    report.Warn(line.Line, "SIZE=" + v +
                               " liegt nicht ganz auf der Arbeitsfläche eines Bildschirms von "
                               "80 × 25 (0,0,80,23)");
  }
}

namespace {

// what names the value for a missing closing quote, subject the value as
// written for missing quotes.
std::string CheckQuotes(int line, std::string_view what, const std::string& subject,
                        std::string_view text, TCheckReport& report) {
  // Unquote runs before any test, so the returned text is the same whether or not a warning
  // follows. An empty value passes silently.
  std::string kept = Unquote(text);
  if (text.empty() || IsQuoted(text)) return kept;
  // Only an opening quote with no other after it counts as a missing end: "abc leaves ab. Text
  // such as abc, which leaves b, or "a"b takes the other branch.
  if (text.front() == '"' && text.find('"', 1) == std::string_view::npos)
    report.Warn(line, std::string(what) +
                          ": das schließende Anführungszeichen fehlt; das letzte Zeichen fällt "
                          "weg, es gilt " +
                          Shown(kept));
  else
    report.Warn(line, subject +
                          " steht nicht in Anführungszeichen; das erste und das letzte Zeichen "
                          "fallen weg, es gilt " +
                          Shown(kept));
  return kept;
}

}  // namespace

std::string CheckQuoted(const TKeyLine& line, TCheckReport& report) {
  return CheckQuotes(line.Line, line.Key, line.Key + "=" + line.Value, line.Value, report);
}

std::string CheckQuotedPart(int line, std::string_view what, std::string_view text,
                            TCheckReport& report) {
  return CheckQuotes(line, what, std::string(what) + " " + Shown(text), text, report);
}

// Tries the longest run after the mark first and shortens it until ReadNumber accepts: %%12345
// gives 1234, and the 5 stays plain text.
std::vector<TVarRef> FindVarRefs(std::string_view text) {
  std::vector<TVarRef> refs;
  for (auto pos = text.find(kMark); pos != std::string_view::npos; pos = text.find(kMark, pos)) {
    const std::size_t from = pos + kMark.size();
    std::size_t len = std::min(kVarRefMaxDigits, text.size() - from);
    int number = 0;
    while (len > 0 && !ReadNumber(text.substr(from, len), number)) --len;
    if (len == 0) {
      // Skips the whole mark, so the search moves on and its second % cannot begin another one:
      // %%%5 yields no reference.
      pos = from;
      continue;
    }
    refs.push_back({number, std::string(text.substr(pos, kMark.size() + len))});
    pos = from + len;
  }
  return refs;
}

std::vector<std::string> SplitAt(std::string_view list, char separator) {
  std::vector<std::string> parts;
  // Empty parts are kept: a,,b gives three parts, and an empty list gives one empty part.
  for (;;) {
    const std::size_t end = list.find(separator);
    parts.emplace_back(list.substr(0, end));
    if (end == std::string_view::npos) return parts;
    list.remove_prefix(end + 1);
  }
}
