#include "script/text_tools.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/text.h"

namespace {

constexpr char kQuote = '"';
// Stops a ReplaceAll whose replacements would go on without end.
constexpr int kMaxReplacements = 10000;

// The value of digit c in base 10 or 16, or -1.
int DigitValue(char c, int base) {
  if (c >= '0' && c <= '9') return c - '0';
  if (base == 10) return -1;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Reads the digits of s in the given base into magnitude; false when s is
// empty, holds another character or exceeds limit.
bool ReadDigits(std::string_view s, int base, uint64_t limit, uint64_t& magnitude) {
  if (s.empty()) return false;
  magnitude = 0;
  for (const char c : s) {
    const int d = DigitValue(c, base);
    if (d < 0) return false;
    magnitude = magnitude * static_cast<uint64_t>(base) + static_cast<uint64_t>(d);
    if (magnitude > limit) return false;
  }
  return true;
}

bool IsAsciiByte(char c) { return static_cast<unsigned char>(c) < 0x80; }

// The normal form outside quotes, byte by byte through tables: a-z turned
// into A-Z, and the blank dropped. Tables instead of branches, as the mix
// of letters and blanks in keys defeats branch prediction.
constexpr std::array<char, 256> kUpperOutside = [] {
  std::array<char, 256> table{};
  for (int c = 0; c < 256; ++c)
    table[static_cast<std::size_t>(c)] = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
  return table;
}();
// 0 for the blank, 1 for every byte that is kept.
constexpr std::array<unsigned char, 256> kKeptOutside = [] {
  std::array<unsigned char, 256> table{};
  table.fill(1);
  table[' '] = 0;
  return table;
}();

// The first double quote in [from, end), or end.
const char* FindQuote(const char* from, const char* end) {
  const void* quote = std::memchr(from, kQuote, static_cast<std::size_t>(end - from));
  return quote == nullptr ? end : static_cast<const char*>(quote);
}

// UnquotedView for texts that need decoding to find their first and last
// characters or their 255th.
std::string_view WithoutFirstAndLastCharacter(std::string_view s) {
  const std::size_t count = text::CharCount(s);
  if (count < 2) return {};
  const std::size_t begin = text::CharBytes(s, 0);
  const std::size_t end = text::ByteOffset(s, count - 1);
  const std::string_view inner = s.substr(begin, end - begin);
  return inner.substr(0, text::ByteOffset(inner, text::kMaxChars));
}

}  // namespace

std::string LeftOf(std::string_view s, char c) {
  const auto pos = s.find(c);
  if (pos == std::string_view::npos) return {};
  return text::Cut(s.substr(0, pos));
}

std::string RightOf(std::string_view s, char c) {
  const auto pos = s.find(c);
  if (pos == std::string_view::npos) return text::Cut(s);
  return text::Cut(s.substr(pos + 1));
}

std::string FieldOf(std::string_view s, uint8_t n, char c) {
  std::string work = text::Cut(s);
  if (text::CharCount(work) < text::kMaxChars) work += c;
  std::string_view rest = work;
  for (int i = 1; i < n; ++i) {
    const auto pos = rest.find(c);
    if (pos == std::string_view::npos) break;
    rest.remove_prefix(pos + 1);
  }
  const auto end = rest.find(c);
  if (end != std::string_view::npos) rest = rest.substr(0, end);
  return std::string(rest);
}

std::string ReplaceAll(std::string_view s, std::string_view find, std::string_view repl) {
  std::string work = text::Cut(s);
  if (find.empty()) return work;
  // Restarting at the beginning is what the script texts rely on; when repl
  // holds find that would never end, so the search then goes on after repl.
  const bool restart = repl.find(find) == std::string_view::npos;
  std::size_t from = 0;
  for (int count = 0; count < kMaxReplacements; ++count) {
    const auto pos = work.find(find, from);
    if (pos == std::string::npos) break;
    work.replace(pos, find.size(), repl);
    work = text::Cut(work);
    from = restart ? 0 : pos + repl.size();
  }
  return work;
}

std::string Unquote(std::string_view s) { return std::string(UnquotedView(s)); }

std::string_view UnquotedView(std::string_view s) {
  // A byte below 128 is a character of its own, whatever the bytes between
  // the first and the last are.
  if (s.size() >= 2 && IsAsciiByte(s.front()) && IsAsciiByte(s.back()) &&
      s.size() - 2 <= text::kMaxChars)
    return {s.data() + 1, s.size() - 2};
  return WithoutFirstAndLastCharacter(s);
}

std::string UpperOutsideQuotes(std::string_view s) {
  std::string out = text::Cut(s);
  bool outside = true;
  for (char& c : out) {
    if (c == kQuote) outside = !outside;
    if (outside && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

std::string StripOutsideQuotes(std::string_view s, char c) {
  std::string out;
  out.reserve(s.size());
  bool outside = true;
  for (const char ch : text::Cut(s)) {
    if (ch == kQuote) outside = !outside;
    if (outside && ch == c) continue;
    out += ch;
  }
  return out;
}

std::size_t WriteNormalForm(std::string_view s, char* out) {
  // Plain pointers: the bytes written through out could alias the view's
  // own members, which the loops would then load again for every byte.
  const char* from = s.data();
  const char* const end = from + s.size();
  char* to = out;
  while (from != end) {
    // Outside quotes, through the tables up to the quote that opens a quoted
    // part; that quote is found first, so the byte loop tests nothing else.
    const char* const open = FindQuote(from, end);
    for (; from != open; ++from) {
      const auto c = static_cast<unsigned char>(*from);
      *to = kUpperOutside[c];
      to += kKeptOutside[c];
    }
    if (from == end) break;
    // Inside, as written from the opening up to and including the closing quote.
    const char* const close = FindQuote(from + 1, end);
    const char* const stop = close == end ? end : close + 1;
    to = std::copy(from, stop, to);
    from = stop;
  }
  return static_cast<std::size_t>(to - out);
}

bool ReadNumber(std::string_view s, int& out) {
  out = 0;
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  uint64_t magnitude = 0;
  const bool hex = !s.empty() && s.front() == '$';
  const bool ok = hex ? ReadDigits(s.substr(1), 16, 0xFFFFFFFFu, magnitude)
                      : ReadDigits(s, 10, 0x7FFFFFFFu, magnitude);
  if (!ok) return false;
  const uint64_t value = negative ? 0 - magnitude : magnitude;
  out = static_cast<int16_t>(static_cast<uint16_t>(value & 0xFFFFu));
  return true;
}

int16_t ParseNumber(std::string_view s) {
  int n = 0;
  ReadNumber(s, n);
  return static_cast<int16_t>(n);
}

TRect ParseBounds(std::string_view s) {
  auto field = [s](uint8_t n) -> int { return ParseNumber(FieldOf(s, n, ',')); };
  return TRect(field(1), field(2), field(3), field(4));
}
