#pragma once

#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Where a block of 64 bytes holds the bytes that end lines and the text: bit
// i is set when byte i is one.
struct TByteMasks {
  uint64_t Lf = 0;
  uint64_t Cr = 0;
  uint64_t CtrlZ = 0;
};

inline constexpr std::size_t kMaskBlock = 64;

// Byte by byte: the reference, and the form on machines without SSE2.
inline TByteMasks ByteMasksPlain(const char* block) {
  TByteMasks m;
  for (std::size_t i = 0; i < kMaskBlock; ++i) {
    const uint64_t bit = uint64_t{1} << i;
    if (block[i] == '\n') m.Lf |= bit;
    if (block[i] == '\r') m.Cr |= bit;
    if (block[i] == '\x1a') m.CtrlZ |= bit;
  }
  return m;
}

#if defined(__SSE2__)

namespace byte_masks_detail {

inline uint64_t Movemask(__m128i equal, int piece) {
  return uint64_t{static_cast<uint16_t>(_mm_movemask_epi8(equal))} << (16 * piece);
}

}  // namespace byte_masks_detail

// Sixteen bytes at a time. A Ctrl-Z is so rare that its mask is made only
// where the block holds one.
inline TByteMasks ByteMasks(const char* block) {
  using byte_masks_detail::Movemask;
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i z = _mm_set1_epi8('\x1a');
  __m128i v[4];
  for (int i = 0; i < 4; ++i)
    v[i] = _mm_loadu_si128(static_cast<const __m128i*>(static_cast<const void*>(block + 16 * i)));
  TByteMasks m;
  __m128i anyZ = _mm_setzero_si128();
  for (int i = 0; i < 4; ++i) {
    m.Lf |= Movemask(_mm_cmpeq_epi8(v[i], lf), i);
    m.Cr |= Movemask(_mm_cmpeq_epi8(v[i], cr), i);
    anyZ = _mm_or_si128(anyZ, _mm_cmpeq_epi8(v[i], z));
  }
  if (_mm_movemask_epi8(anyZ) != 0)
    for (int i = 0; i < 4; ++i) m.CtrlZ |= Movemask(_mm_cmpeq_epi8(v[i], z), i);
  return m;
}

#else

inline TByteMasks ByteMasks(const char* block) { return ByteMasksPlain(block); }

#endif
