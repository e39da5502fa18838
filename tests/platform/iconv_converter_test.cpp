/*
 * Checks that a converter reports an unknown character set, converts short texts, stops at a
 * letter the target set lacks, and hands over its conversion when moved.
 */
#include "platform/iconv_converter.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <utility>

namespace {

std::string Convert(text::TIconvConverter& converter, std::string input, int& error) {
  char out[16];
  char* in = input.data();
  std::size_t inLeft = input.size();
  char* outPtr = out;
  std::size_t outLeft = sizeof out;
  converter.Reset();
  // Cleared so that an error read after the call comes from this conversion.
  errno = 0;
  error = converter.Convert(in, inLeft, outPtr, outLeft) ? 0 : errno;
  return std::string(out, static_cast<std::size_t>(outPtr - out));
}

TEST(IconvConverter, ConvertsStopsAndMovesItsConversion) {
  text::TIconvConverter unknown("UTF-8", "NO-SUCH-SET");
  EXPECT_FALSE(unknown.IsOpen());
  int error = 0;
  EXPECT_EQ(Convert(unknown, "a", error), "");
  EXPECT_NE(error, 0);

  // The target set comes first, then the source: the single byte FC becomes the two bytes of "ü".
  text::TIconvConverter latin("UTF-8", "ISO-8859-1");
  ASSERT_TRUE(latin.IsOpen());
  EXPECT_EQ(Convert(latin, "M\xFC", error), "Mü");
  EXPECT_EQ(error, 0);

  // The moved-to object converts; the moved-from one is closed, and each
  // closes at most what it holds.
  text::TIconvConverter moved = std::move(latin);
  EXPECT_FALSE(latin.IsOpen());  // NOLINT(bugprone-use-after-move)
  EXPECT_EQ(Convert(moved, "\xE4", error), "ä");
  text::TIconvConverter ascii("ASCII", "UTF-8");
  EXPECT_EQ(Convert(ascii, "\xC3\xA4", error), "");
  EXPECT_EQ(error, EILSEQ);
  // ascii already holds an open conversion; the assignment replaces it, so it now reads Latin-1
  // and writes UTF-8.
  ascii = std::move(moved);
  EXPECT_EQ(Convert(ascii, "\xFC", error), "ü");
}

}  // namespace
