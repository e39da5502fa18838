#include "dialogs/date_time_check.h"

#include <algorithm>
#include <string_view>

#include "platform/text.h"

namespace {

char SeparatorOf(TFieldKind kind) { return kind == TFieldKind::Date ? '.' : ':'; }

std::string PadTwo(std::string part) {
  if (part.size() < 2) part.insert(0, "0");
  return part;
}

// Joins the parts around the first two separators, each as two characters:
// 01.02.93 gives 010293, 01.02.3 gives 010203. A one-digit first or second
// part keeps its separator inside the result (1.02.93 gives 1.0293).
std::string JoinParts(std::string s, char sep) {
  const std::size_t first = s.find(sep);
  std::string a = PadTwo(s.substr(0, first + 1).substr(0, 2));
  std::string b = PadTwo(s.substr(first + 1, 2));
  s.erase(first, 1);
  const std::size_t second = s.find(sep);
  std::string c = PadTwo(s.substr(second + 1, 2));
  return a + b + c;
}

// A pair of characters read as a number; anything but two digits counts as 0.
int PairValue(std::string_view s, std::size_t pos) {
  const char hi = s[pos];
  const char lo = s[pos + 1];
  if (hi < '0' || hi > '9' || lo < '0' || lo > '9') return 0;
  return (hi - '0') * 10 + (lo - '0');
}

bool InRange(int v, int lo, int hi) { return v >= lo && v <= hi; }

bool PartsInRange(std::string_view s, TFieldKind kind) {
  const int first = PairValue(s, 0);
  const int second = PairValue(s, 2);
  const int third = PairValue(s, 4);
  // The year is not checked, nor the day against the month's length.
  if (kind == TFieldKind::Date) return InRange(second, 1, 12) && InRange(first, 1, 31);
  return InRange(first, 0, 23) && InRange(second, 0, 59) && InRange(third, 0, 59);
}

}  // namespace

bool CheckDateTime(std::string& s, TFieldKind kind) {
  if (kind == TFieldKind::String) return true;
  // Date and time lines accept only ASCII; anything else is no date or time.
  if (!text::IsAscii(s)) return false;
  const char sep = SeparatorOf(kind);
  const auto separators = std::count(s.begin(), s.end(), sep);
  // Both separators or none: a half-typed 01.02 or 09:30 is refused as it
  // stands instead of being completed into a value the user did not mean.
  if (separators == 1) return false;

  std::string t = separators > 0 ? JoinParts(s, sep) : s;
  bool valid = true;
  if (t.size() < 6 || t.find(sep) != std::string::npos) {
    valid = false;
  } else {
    valid = PartsInRange(t, kind);
    t.insert(4, 1, sep);
    t.insert(2, 1, sep);
  }
  s = t;
  return valid;
}
