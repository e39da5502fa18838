#include "platform/wildcard.h"

#include "platform/text.h"

namespace {

// Case folding for ASCII and the Latin-1 letters (À to Þ, without ×).
char32_t Fold(char32_t c) {
  if (c >= U'A' && c <= U'Z') return c + (U'a' - U'A');
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
  return c;
}

// Glob matching with one backtrack point: after a mismatch, the last "*"
// takes one more character of the name. Linear in practice, quadratic at
// worst, never exponential.
bool Matches(std::string_view name, std::string_view mask) {
  std::size_t n = 0;
  std::size_t m = 0;
  std::size_t starMask = std::string_view::npos;
  std::size_t starName = 0;
  while (n < name.size()) {
    if (m < mask.size() && mask[m] == '*') {
      starMask = ++m;
      starName = n;
      continue;
    }
    if (m < mask.size()) {
      std::size_t nextN = n;
      std::size_t nextM = m;
      const char32_t mc = text::DecodeNext(mask, nextM);
      const char32_t nc = text::DecodeNext(name, nextN);
      if (mc == U'?' || Fold(mc) == Fold(nc)) {
        n = nextN;
        m = nextM;
        continue;
      }
    }
    if (starMask == std::string_view::npos) return false;
    starName += text::CharBytes(name, starName);
    n = starName;
    m = starMask;
  }
  while (m < mask.size() && mask[m] == '*') ++m;
  return m == mask.size();
}

}  // namespace

bool MatchesMask(std::string_view name, std::string_view mask) {
  if (!name.empty() && name.front() == '.' && (mask.empty() || mask.front() != '.')) return false;
  if (Matches(name, mask)) return true;
  const bool anyExtension = mask.size() >= 2 && mask.substr(mask.size() - 2) == ".*";
  return anyExtension && name.find('.') == std::string_view::npos &&
         Matches(name, mask.substr(0, mask.size() - 2));
}

bool HasWildcards(std::string_view text) {
  return text.find_first_of("*?") != std::string_view::npos;
}
