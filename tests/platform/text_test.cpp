/*
 * Checks the text helpers that take bytes of unknown origin to UTF-8 characters and on to what is
 * shown. A byte outside a valid UTF-8 sequence counts as one character, and counting, cutting and
 * offsets all rest on that. Text that is not valid UTF-8 is read as code page 437, and TCodePage
 * does the same job for other code pages. The rest covers escapes for messages, glyphs for control
 * characters and the quick ASCII check.
 */
#include "platform/text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Text, CharactersAreValidSequencesOrSingleBytes) {
  struct Case {
    const char* name;
    std::string bytes;
    bool valid;
    std::size_t chars;
  };
  // In "\xE2\x82x" the sequence breaks off at the x, so the two bytes before it count one each and
  // the total is 3. Overlong forms, surrogates and values beyond U+10FFFF are likewise counted
  // byte by byte.
  const Case cases[] = {
      {"ASCII", "abc", true, 3},
      {"umlauts", "äöüß", true, 4},
      {"three and four bytes", "€😀", true, 2},
      {"lone lead byte", "a\xC3", false, 2},
      {"truncated three-byte sequence", "\xE2\x82x", false, 3},
      {"overlong NUL", "\xC0\x80", false, 2},
      {"overlong three bytes", "\xE0\x80\xAF", false, 3},
      {"surrogate", "\xED\xA0\x80", false, 3},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", false, 4},
      {"code page 437 umlauts", "\x84\x94\x81", false, 3},
      {"empty", "", true, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(text::IsValidUtf8(c.bytes), c.valid) << c.name;
    EXPECT_EQ(text::CharCount(c.bytes), c.chars) << c.name;
  }
}

TEST(Text, CutsOnlyBetweenCharacters) {
  EXPECT_EQ(text::CutChars("äöü", 2), "äö");
  EXPECT_EQ(text::CutChars("a€b", 2), "a€");
  EXPECT_EQ(text::CutChars("ab", 5), "ab");
  EXPECT_EQ(text::CutChars("\x84\x94", 1), "\x84");
  std::string umlauts;
  for (int i = 0; i < 300; ++i) umlauts += "ä";
  // Cut keeps 255 characters, not bytes: 255 umlauts of two bytes each are 510 bytes.
  EXPECT_EQ(text::Cut(umlauts), umlauts.substr(0, 255 * 2));
  // The offset is that of the character with the given index: ä takes 2 bytes and € takes 3, so
  // the x starts at 5. An index past the end gives the size of the text.
  EXPECT_EQ(text::ByteOffset("ä€x", 2), 5u);
  EXPECT_EQ(text::ByteOffset("äx", 9), 3u);
}

TEST(Text, OutsideTextIsUtf8OrCodePage437) {
  EXPECT_EQ(text::FromOutside("Grüße"), "Grüße");
  // The text is judged as a whole. The last two bytes, C4 B3, would be one valid UTF-8 character,
  // but the stray bytes before them make all of it code page 437, so they become two line-drawing
  // characters.
  EXPECT_EQ(text::FromOutside("Gr\x81\xE1"
                              "e \x8E\x99\x9A \xC4\xB3"),
            "Grüße ÄÖÜ ─│");
  // Control codes stay themselves in the text; only drawing shows glyphs.
  EXPECT_EQ(text::FromOutside("\x1B\x84"), "\x1Bä");
  std::size_t pos = 0;
  EXPECT_EQ(text::DecodeNext("\x84x", pos), U'ä');
  EXPECT_EQ(pos, 1u);
}

TEST(Text, MessagesShowControlBytesAsEscapes) {
  struct Case {
    std::string bytes;
    std::string shown;
  };
  // C2 9B is valid UTF-8 for U+009B, a control character that terminals may act on, so both its
  // bytes are escaped. The single E4 is escaped because it is no valid sequence.
  const Case cases[] = {
      {"/tmp/Grüße.qz", "/tmp/Grüße.qz"}, {"a\x1b[2Jb", "a\\x1b[2Jb"},
      {"\n\t\x7f", "\\x0a\\x09\\x7f"},    {"c1 \xc2\x9b", "c1 \\xc2\\x9b"},
      {"latin-1 \xe4", "latin-1 \\xe4"},
  };
  for (const auto& c : cases) EXPECT_EQ(text::VisibleEscapes(c.bytes), c.shown) << c.shown;
}

TEST(Text, OutsideTextCutToCharacters) {
  bool cut = false;
  EXPECT_EQ(text::FromOutside("äöü", 2, cut), "äö");
  EXPECT_TRUE(cut);
  // The flag still holds true from the call before, so this also shows that a call which cuts
  // nothing sets it back to false.
  EXPECT_EQ(text::FromOutside("äöü", 3, cut), "äöü");
  EXPECT_FALSE(cut);
  EXPECT_EQ(text::FromOutside("\x84\x94\x81", 2, cut), "äö");
  EXPECT_TRUE(cut);
  EXPECT_EQ(text::FromOutside("\x84\x94", 2, cut), "äö");
  EXPECT_FALSE(cut);
}

TEST(Text, CodePage437RoundTrip) {
  // Going there and back only works if no two of these bytes share a character. The result is an
  // int so that -1 can mean "not in the code page".
  for (int b = 1; b < 256; ++b)
    EXPECT_EQ(text::UnicodeToCp437(text::Cp437ToUnicode(static_cast<uint8_t>(b))), b) << b;
  EXPECT_EQ(text::Cp437ToUnicode(0xF0), U'≡');
  EXPECT_EQ(text::UnicodeToCp437(U'€'), -1);
}

TEST(Text, ControlCharactersAreDrawnAsGlyphs) {
  struct Case {
    char32_t c;
    char32_t glyph;
  };
  // The control characters below 32 and 0x7F take their code page 437 glyphs, except that 0
  // becomes a blank. 0x85 and 0x9B have no glyph there and show as a question mark, while 0xA0
  // stays itself.
  const Case cases[] = {
      {0, U' '},    {U'\t', U'○'}, {0x1B, U'←'}, {U'\r', U'♪'}, {0x7F, U'⌂'}, {0x9B, U'?'},
      {0x85, U'?'}, {U'A', U'A'},  {U'ä', U'ä'}, {U'≡', U'≡'},  {0xA0, 0xA0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(text::DisplayGlyph(c.c), c.glyph) << static_cast<unsigned>(c.c);
}

}  // namespace

namespace {

std::u32string DecodeIn(int codePage, std::string_view bytes) {
  text::TCodePage cp(codePage);
  std::u32string out;
  cp.Decode(bytes, out);
  return out;
}

TEST(CodePage, OtherCodePagesGoThroughIconvAndUnknownOnesRead437) {
  struct Case {
    int codePage;
    int number;  // what the code page reads as
    std::string bytes;
    std::u32string chars;
  };
  // D5 tells the tables apart: ╒ in 437, ı in 850. A number that cannot be used, such as 99999 or
  // 0, falls back to 437, and Number() reports that. Tab stays a tab, since glyphs belong to
  // drawing.
  const Case cases[] = {
      {437, 437, "\x84\xD5\x09", U"ä╒\t"},
      {850, 850, "\x84\xD5", U"äı"},
      {1252, 1252, "\x80\xE4", U"€ä"},
      {1252, 1252, "a\x81z", U"aüz"},  // 0x81 is no character of 1252: its 437 glyph
      {99999, 437, "\x84", U"ä"},
      {0, 437, "\x94", U"ö"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.codePage);
    EXPECT_EQ(text::TCodePage(c.codePage).Number(), c.number);
    EXPECT_EQ(DecodeIn(c.codePage, c.bytes), c.chars);
  }
}

// IsAscii reads whole words and a last one that overlaps the one before.
TEST(Text, IsAsciiSeesEveryByte) {
  // The sizes cover text shorter than a word, whole words and a remainder. With eight-byte words,
  // size 19 is read at 0, at 8 and at 11, so the last two overlap.
  for (std::size_t size = 0; size < 20; ++size) {
    const std::string plain(size, 'x');
    EXPECT_TRUE(text::IsAscii(plain)) << size;
    for (std::size_t at = 0; at < size; ++at) {
      std::string high = plain;
      high[at] = '\x84';
      EXPECT_FALSE(text::IsAscii(high)) << size << " " << at;
    }
  }
}

}  // namespace
