#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

// Eight bytes at a time in one 64-bit word, for scans over text where a call
// per byte or per short run costs more than the work. A word holds the bytes
// in text order from its low end, whatever the machine's byte order. Tests on
// a word mark each byte they hold for with its high bit (0x80), and never
// mark a byte because of its neighbours.
namespace words {

inline constexpr std::size_t kBytes = 8;
inline constexpr uint64_t kOnes = 0x0101010101010101u;
inline constexpr uint64_t kHighBits = 0x8080808080808080u;

// The eight bytes at p, the first in the low byte.
inline uint64_t Load(const char* p) {
  uint64_t word = 0;
  std::memcpy(&word, p, kBytes);
  if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
  return word;
}

// Writes the eight bytes of word to p, the low byte first.
inline void Store(char* p, uint64_t word) {
  if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
  std::memcpy(p, &word, kBytes);
}

// Marks the bytes below limit (at most 0x80). Adding to the low seven bits
// never carries into the next byte, so every mark is exact.
inline uint64_t BytesBelow(uint64_t word, unsigned char limit) {
  const uint64_t reachesLimit = (word & ~kHighBits) + kOnes * (0x80u - limit);
  return ~(reachesLimit | word) & kHighBits;
}

// Marks the bytes equal to c.
inline uint64_t BytesEqual(uint64_t word, char c) {
  return BytesBelow(word ^ (kOnes * static_cast<unsigned char>(c)), 1);
}

// The index of the first marked byte; marks must not be 0.
inline std::size_t FirstMarked(uint64_t marks) {
  return static_cast<std::size_t>(std::countr_zero(marks)) / kBytes;
}

// All bits of the first n bytes (n below 8).
inline uint64_t FirstBytes(std::size_t n) { return (uint64_t{1} << (n * kBytes)) - 1; }

}  // namespace words
