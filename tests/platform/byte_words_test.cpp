#include "platform/byte_words.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The word of eight bytes that repeats a and b, so that every byte has both
// as neighbours.
uint64_t Pairs(unsigned a, unsigned b) {
  std::string bytes;
  for (int i = 0; i < 4; ++i) bytes += {static_cast<char>(a), static_cast<char>(b)};
  return words::Load(bytes.data());
}

// The marks a test should give for the pair, byte by byte.
uint64_t PairMarks(bool a, bool b) {
  uint64_t marks = 0;
  for (std::size_t i = 0; i < words::kBytes; ++i)
    if (i % 2 == 0 ? a : b) marks |= uint64_t{0x80} << (i * 8);
  return marks;
}

// A borrow or a carry from one byte into the next would mark a neighbour
// (a blank followed by '!' is the classic case), so every pair is tried.
TEST(ByteWords, MarksAreExactWhateverTheNeighbours) {
  for (unsigned a = 0; a < 256; ++a) {
    for (unsigned b = 0; b < 256; ++b) {
      const uint64_t word = Pairs(a, b);
      ASSERT_EQ(words::BytesEqual(word, ' '), PairMarks(a == ' ', b == ' ')) << a << " " << b;
      ASSERT_EQ(words::BytesEqual(word, '"'), PairMarks(a == '"', b == '"')) << a << " " << b;
      ASSERT_EQ(words::BytesBelow(word, 0x1B), PairMarks(a < 0x1B, b < 0x1B)) << a << " " << b;
      ASSERT_EQ(words::BytesBelow(word, 0x80), PairMarks(a < 0x80, b < 0x80)) << a << " " << b;
    }
  }
}

TEST(ByteWords, FirstByteOfTheTextIsTheLowByte) {
  const uint64_t word = words::Load("abcdefgh");
  EXPECT_EQ(word & 0xFF, static_cast<uint64_t>('a'));
  EXPECT_EQ(words::FirstMarked(words::BytesEqual(word, 'c')), 2u);
  EXPECT_EQ(words::FirstMarked(words::BytesEqual(word, 'h')), 7u);
  EXPECT_EQ(word & words::FirstBytes(3), words::Load("abc\0\0\0\0\0"));
  char out[8] = {};
  words::Store(out, word);
  EXPECT_EQ(std::string(out, 8), "abcdefgh");
}

}  // namespace
