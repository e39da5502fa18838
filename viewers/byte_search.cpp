/*
 * Searches bytes for a needle with ASCII letters folded, or for the first byte that belongs to a
 * set. With SSE2 both searches test sixteen positions a step and leave the tail to the
 * byte-by-byte form, so the result does not depend on the build. Only the searched bytes are
 * folded, which is why an upper-case letter in a needle would never match.
 */
#include "viewers/byte_search.h"

#include <bit>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

bool IsLower(char c) { return c >= 'a' && c <= 'z'; }

// What a byte is OR-ed with before it is compared with a needle's byte: an
// ASCII letter matches in either case, any other byte only itself.
char CaseBit(char needleByte) { return IsLower(needleByte) ? 0x20 : 0; }

// The caller guarantees that needle.size() bytes can be read from p.
bool MatchesAt(const char* p, std::string_view needle) {
  for (std::size_t i = 0; i < needle.size(); ++i) {
    // Only A to Z are folded: with 0x20 OR-ed into every byte, '@' (0x40) would pass for '`'
    // (0x60).
    const char c = p[i] >= 'A' && p[i] <= 'Z' ? static_cast<char>(p[i] | 0x20) : p[i];
    if (c != needle[i]) return false;
  }
  return true;
}

// From position from on, of the places up to last (exclusive).
std::size_t FindPlain(std::string_view bytes, std::string_view needle, std::size_t from,
                      std::size_t last) {
  const char first = needle[0];
  const char bit = CaseBit(first);
  for (std::size_t i = from; i < last; ++i)
    if (static_cast<char>(bytes[i] | bit) == first && MatchesAt(bytes.data() + i, needle)) return i;
  return std::string_view::npos;
}

}  // namespace

std::size_t FindAnyOfPlain(std::string_view bytes, std::string_view set) {
  for (std::size_t i = 0; i < bytes.size(); ++i)
    if (set.find(bytes[i]) != std::string_view::npos) return i;
  return std::string_view::npos;
}

std::size_t FindFoldedAsciiPlain(std::string_view bytes, std::string_view needle) {
  // Also keeps the unsigned subtraction below from wrapping and needle[0] from being read in an
  // empty needle.
  if (needle.empty() || bytes.size() < needle.size()) return std::string_view::npos;
  return FindPlain(bytes, needle, 0, bytes.size() - needle.size() + 1);
}

#if defined(__SSE2__)

// Sixteen places at a time: only where both the needle's first and its last
// byte fit is the rest compared.
std::size_t FindFoldedAscii(std::string_view bytes, std::string_view needle) {
  if (needle.empty() || bytes.size() < needle.size()) return std::string_view::npos;
  // One past the last possible start: 10 bytes and a needle of 3 give 8, so starts 0 to 7.
  const std::size_t last = bytes.size() - needle.size() + 1;
  const char* data = bytes.data();
  const std::size_t back = needle.size() - 1;
  const __m128i first = _mm_set1_epi8(needle[0]);
  const __m128i firstBit = _mm_set1_epi8(CaseBit(needle[0]));
  const __m128i end = _mm_set1_epi8(needle[back]);
  const __m128i endBit = _mm_set1_epi8(CaseBit(needle[back]));
  auto load = [](const char* p) {
    return _mm_loadu_si128(static_cast<const __m128i*>(static_cast<const void*>(p)));
  };
  std::size_t i = 0;
  // Sixteen starts must remain, which also keeps the load at i + back inside the bytes: it ends at
  // i + back + 15, at most bytes.size() - 1.
  for (; i + 16 <= last; i += 16) {
    const __m128i a = _mm_cmpeq_epi8(_mm_or_si128(load(data + i), firstBit), first);
    // Loaded back bytes further on, so bit k of both masks speaks of the same start, i + k.
    const __m128i b = _mm_cmpeq_epi8(_mm_or_si128(load(data + i + back), endBit), end);
    auto places = static_cast<uint32_t>(_mm_movemask_epi8(_mm_and_si128(a, b)));
    while (places != 0) {
      const auto at = i + static_cast<std::size_t>(std::countr_zero(places));
      if (MatchesAt(data + at, needle)) return at;
      // Clears the lowest set bit (0110 becomes 0100), so candidates are tried in ascending order
      // and the first match is returned.
      places &= places - 1;
    }
  }
  return FindPlain(bytes, needle, i, last);
}

std::size_t FindAnyOf(std::string_view bytes, std::string_view set) {
  constexpr std::size_t kMost = 8;
  // An empty set would leave wanted[0] unset, and a larger one would overrun the array.
  if (set.empty() || set.size() > kMost) return FindAnyOfPlain(bytes, set);
  __m128i wanted[kMost];
  for (std::size_t k = 0; k < set.size(); ++k) wanted[k] = _mm_set1_epi8(set[k]);
  std::size_t i = 0;
  for (; i + 16 <= bytes.size(); i += 16) {
    const __m128i v =
        _mm_loadu_si128(static_cast<const __m128i*>(static_cast<const void*>(bytes.data() + i)));
    __m128i any = _mm_cmpeq_epi8(v, wanted[0]);
    for (std::size_t k = 1; k < set.size(); ++k)
      any = _mm_or_si128(any, _mm_cmpeq_epi8(v, wanted[k]));
    const auto found = static_cast<uint32_t>(_mm_movemask_epi8(any));
    if (found != 0) return i + static_cast<std::size_t>(std::countr_zero(found));
  }
  const std::size_t rest = FindAnyOfPlain(bytes.substr(i), set);
  // The tail's offset counts from i: 5 after 32 bytes is 37. Adding i to npos would wrap to a
  // false offset.
  return rest == std::string_view::npos ? rest : i + rest;
}

#else

std::size_t FindFoldedAscii(std::string_view bytes, std::string_view needle) {
  return FindFoldedAsciiPlain(bytes, needle);
}

std::size_t FindAnyOf(std::string_view bytes, std::string_view set) {
  return FindAnyOfPlain(bytes, set);
}

#endif
