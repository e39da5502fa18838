#include "script/variables.h"

#include <vector>

#include "platform/shell_escape.h"
#include "platform/text.h"
#include "script/text_tools.h"

namespace {

constexpr std::string_view kMark = "%%";
// Values that refer to themselves would be expanded without end.
constexpr int kMaxReplacements = 1000;

// The expansion's work text with a flag per byte: flagged bytes are data
// (an inserted name, or a "%%" that starts no reference) and are never read
// as part of a reference again.
struct TWork {
  std::string Text;
  std::vector<bool> Data;
};

// The first "%%" whose bytes are not data, searching from the start.
std::size_t FindMark(const TWork& w) {
  for (auto pos = w.Text.find(kMark); pos != std::string::npos; pos = w.Text.find(kMark, pos + 1))
    if (!w.Data[pos] && !w.Data[pos + 1]) return pos;
  return std::string::npos;
}

// The longest prefix of at most four characters after the mark that reads
// as a number; its length in bytes, 0 when there is none.
std::size_t ReferenceDigits(const TWork& w, std::size_t from, int& number) {
  std::size_t len = 0;
  while (len < kVarRefMaxDigits && from + len < w.Text.size() && !w.Data[from + len]) ++len;
  for (; len > 0; --len)
    if (ReadNumber(std::string_view(w.Text).substr(from, len), number)) return len;
  return 0;
}

bool IsName(TVarKind kind) { return kind != TVarKind::Text; }

std::string Inserted(const TVariables& vars, int n, TExpandMode mode) {
  const std::string& value = vars.Get(n);
  if (mode != TExpandMode::Command || !IsName(vars.Kind(n))) return value;
  const auto wildcards = vars.Kind(n) == TVarKind::FileMask ? TWildcards::Keep : TWildcards::Escape;
  return EscapeForShell(value, wildcards);
}

// Replaces count bytes at pos by value; false when the text had to be cut.
bool Replace(TWork& w, std::size_t pos, std::size_t count, const std::string& value, bool data) {
  w.Text.replace(pos, count, value);
  w.Data.erase(w.Data.begin() + static_cast<std::ptrdiff_t>(pos),
               w.Data.begin() + static_cast<std::ptrdiff_t>(pos + count));
  w.Data.insert(w.Data.begin() + static_cast<std::ptrdiff_t>(pos), value.size(), data);
  const std::size_t full = w.Text.size();
  w.Text = text::Cut(w.Text);
  w.Data.resize(w.Text.size());
  return w.Text.size() == full;
}

}  // namespace

const std::string& TVariables::Get(int i) const {
  static const std::string kEmpty;
  return InRange(i) ? Values[static_cast<std::size_t>(i)] : kEmpty;
}

void TVariables::Set(int i, std::string_view value, TVarKind kind) {
  if (!InRange(i)) return;
  Values[static_cast<std::size_t>(i)] = text::Cut(value);
  Kinds[static_cast<std::size_t>(i)] = kind;
}

TVarKind TVariables::Kind(int i) const {
  return InRange(i) ? Kinds[static_cast<std::size_t>(i)] : TVarKind::Text;
}

bool ExpandVars(std::string& s, const TVariables& vars, TExpandMode mode) {
  // The result keeps to the limit of every text, also where s is already
  // beyond it and holds no reference.
  TWork w{text::Cut(s), {}};
  w.Data.assign(w.Text.size(), false);
  bool complete = w.Text.size() == s.size();
  int replacements = 0;
  for (auto pos = FindMark(w); pos != std::string::npos; pos = FindMark(w)) {
    int n = 0;
    const std::size_t digits = ReferenceDigits(w, pos + kMark.size(), n);
    if (digits == 0) {
      // Not a reference: the "%%" stays as it stands.
      w.Data[pos] = true;
      w.Data[pos + 1] = true;
      continue;
    }
    if (++replacements > kMaxReplacements) {
      complete = false;
      break;
    }
    const bool data = IsName(vars.Kind(n));
    complete = Replace(w, pos, kMark.size() + digits, Inserted(vars, n, mode), data) && complete;
  }
  s = std::move(w.Text);
  return complete;
}
