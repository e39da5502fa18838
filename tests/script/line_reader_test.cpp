/*
 * Checks TScriptReader, which turns raw script bytes into lines in normal form, and the shift
 * coding that can lie over them. For each line the reader undoes the shift, decodes the bytes to
 * UTF-8, cuts the line to 255 characters, and raises case and drops blanks outside quotes. The
 * tables pin down single rules; the loops move special bytes through many offsets, and a random
 * comparison holds the reader to the plain helper functions.
 */
#include "script/line_reader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "platform/text.h"
#include "script/text_tools.h"

namespace {

using Lines = std::vector<std::string>;

// Every line ReadScriptLine hands out up to the end of the text.
Lines ScriptLines(std::string_view bytes, std::string_view key = kNeutralKey) {
  TScriptReader reader(bytes);
  // The key has to be set before the first line is read; the neutral one leaves plain text as it
  // is.
  reader.SetCodingKey(key);
  Lines lines;
  while (!reader.AtEnd()) lines.push_back(reader.ReadScriptLine());
  return lines;
}

TEST(ScriptReader, LinesInNormalForm) {
  struct Case {
    const char* name;
    std::string bytes;
    Lines expected;
  };
  // Only blanks are dropped, so a line holding just a tab counts as a line. When nothing but empty
  // lines are left, the reader is not yet at its end, and one more ReadScriptLine gives an empty
  // string: "a=1\n\n\n   \n" reads as "A=1" and "". Callers must be ready for that last empty
  // line.
  const Case cases[] = {
      {"LF", "nr = 12\nend\n", {"NR=12", "END"}},
      {"CR LF", "nr=1\r\nend\r\n", {"NR=1", "END"}},
      {"CR", "nr=1\rend\r", {"NR=1", "END"}},
      {"mixed line ends", "a=1\rb=2\nc=3\r\nd=4\re=5\n", {"A=1", "B=2", "C=3", "D=4", "E=5"}},
      {"no final line end", "a=1\nend", {"A=1", "END"}},
      {"Ctrl-Z in the middle",
       std::string("a=1\n\x1a"
                   "b=2\n"),
       {"A=1"}},
      {"quotes keep case and blanks", "titel = \"Datei öffnen \"\n", {"TITEL=\"Datei öffnen \""}},
      {"blank-only and empty lines skipped", "\n   \n\n\t\na=1\n", {"\t", "A=1"}},
      {"empty lines at the end", "a=1\n\n\n   \n", {"A=1", ""}},
      {"CP437 umlauts read as UTF-8", "t=\"\x84\x94\x81\xe1\x8e\"\n", {"T=\"äöüßÄ\""}},
      {"UTF-8 kept", "t=\"äöüß\"\n", {"T=\"äöüß\""}},
      {"only empty lines", "\n\n", {""}},
      {"byte order mark dropped at the start only",
       "\xEF\xBB\xBFnr=1\n\xEF\xBB\xBFx=2\n",
       {"NR=1", "\xEF\xBB\xBFX=2"}},
  };
  for (const auto& c : cases) EXPECT_EQ(ScriptLines(c.bytes), c.expected) << c.name;
}

// Line ends, Ctrl-Z, tabs and code page 437 bytes at every place of a line
// and in the last bytes of the text.
TEST(ScriptReader, LineEndsAtEveryPlaceOfAWord) {
  for (std::size_t length = 0; length < 20; ++length) {
    SCOPED_TRACE(length);
    // The line is 2 to 21 bytes long, so what follows it falls on every offset within an
    // eight-byte word at least twice.
    const std::string line = "A=" + std::string(length, 'b');
    const std::string normal = "A=" + std::string(length, 'B');
    for (const char* end : {"\n", "\r\n", "\r"}) {
      EXPECT_EQ(ScriptLines(line + end + "C=1\n"), (Lines{normal, "C=1"}));
      EXPECT_EQ(ScriptLines(line + end + "\x84\n"), (Lines{normal, "ä"}));
    }
    EXPECT_EQ(ScriptLines(line), Lines{normal});
    EXPECT_EQ(ScriptLines(line + "\x1a" + "D=1\n"), Lines{normal});
    EXPECT_EQ(ScriptLines(line + "\t\n"), Lines{normal + "\t"});
    EXPECT_EQ(ScriptLines(line + "\t"), Lines{normal + "\t"});
    // Only ASCII letters are raised: the ä stays small though it stands outside quotes.
    EXPECT_EQ(ScriptLines(line + "\x84\n"), Lines{normal + "ä"});
    EXPECT_EQ(ScriptLines(line + "\x84"), Lines{normal + "ä"});
  }
}

// Bytes beyond ASCII are decoded wherever they stand in a long text: behind
// long plain lines, in lines right after each other and in the last line.
TEST(ScriptReader, DecodesBytesBeyondAsciiAtEveryPlaceOfALongText) {
  for (std::size_t length = 0; length < 150; ++length) {
    SCOPED_TRACE(length);
    const std::string plain(length, 'b');
    const std::string upper(length, 'B');
    EXPECT_EQ(ScriptLines("a=" + plain + "\nc=" + plain + "\x84\ne=\x94\nf=" + plain + "\n"),
              (Lines{"A=" + upper, "C=" + upper + "ä", "E=ö", "F=" + upper}));
    // The last byte stands at offset length + 6, so it passes through every offset from 6 to 155.
    EXPECT_EQ(ScriptLines("a=\x84\nb=" + plain + "\x81"), (Lines{"A=ä", "B=" + upper + "ü"}));
  }
}

// The normal form copies quoted parts whole: it must agree with
// the rules spelt out one by one, for quotes and blanks at every place.
TEST(ScriptReader, NormalFormAgreesWithItsRules) {
  // The signs @, ` and { are the direct neighbours of the letter ranges and ! follows the blank,
  // so a range check that is off by one changes the result. Having both ä and the single byte 84
  // also mixes valid UTF-8 with code page 437 in one line.
  const std::string pieces[] = {"\"", " ", "a", "z", "Q", "!", "{", "`", "@", "\t", "ä", "\x84"};
  uint32_t seed = 1;
  for (int n = 0; n < 3000; ++n) {
    std::string line;
    const int length = n % 41;
    for (int i = 0; i < length; ++i) {
      seed = seed * 1103515245u + 12345u;  // a fixed sequence, the same every run
      // The higher bits are used because the lowest bits of such a generator repeat after a few
      // steps.
      line += pieces[(seed >> 16) % std::size(pieces)];
    }
    const std::string expected =
        StripOutsideQuotes(UpperOutsideQuotes(text::FromOutside(line)), ' ');
    const std::string bytes = line + "\n";
    TScriptReader reader(bytes);
    EXPECT_EQ(reader.NextLine(), expected) << '"' << line << '"';
  }
}

TEST(ScriptReader, LongLineGivesItsFirst255Characters) {
  const std::string line(300, 'X');
  EXPECT_EQ(ScriptLines(line + "\r\nNEXT\r\n"), (Lines{std::string(255, 'X'), "NEXT"}));
  std::string umlauts = "T=\"";
  for (int i = 0; i < 300; ++i) umlauts += "ä";
  const Lines lines = ScriptLines(umlauts + "\nNEXT\n");
  ASSERT_EQ(lines.size(), 2u);
  // T=" takes 3 of the 255 characters and leaves room for 252 umlauts of two bytes, 507 bytes in
  // all. The rest of the line is skipped up to its line end, so NEXT is the next line.
  EXPECT_EQ(lines[0], umlauts.substr(0, 3 + 252 * 2));
  EXPECT_EQ(lines[1], "NEXT");
}

TEST(ScriptReader, OnlyALineLongerThan255CharactersCountsAsCut) {
  struct Case {
    const char* name;
    std::string line;
    bool cut;
  };
  std::string umlauts255;
  for (int i = 0; i < 255; ++i) umlauts255 += "ä";
  // Characters are counted after decoding but before blanks go: "A=1" with 253 blanks has 256 and
  // counts as cut, though its normal form is just "A=1". 255 umlauts are 510 bytes and still fit.
  const Case cases[] = {
      {"short", "CMD=\"ls\"", false},
      {"missing closing quote", "CMD=\"touch a1.txt;", false},
      {"exactly 255", std::string(255, 'x'), false},
      {"256", std::string(256, 'x'), true},
      {"255 umlauts", umlauts255, false},
      {"256 umlauts", umlauts255 + "ä", true},
      {"255 code page 437 bytes", std::string(255, '\x84'), false},
      {"256 code page 437 bytes", std::string(256, '\x84'), true},
      {"blanks count before they are dropped", "A=1" + std::string(253, ' '), true},
  };
  for (const auto& c : cases) {
    const std::string bytes = c.line + "\nNEXT=1\n";
    TScriptReader reader(bytes);
    EXPECT_FALSE(reader.NextLine().empty()) << c.name;
    EXPECT_EQ(reader.LastLineWasCut(), c.cut) << c.name;
    EXPECT_EQ(reader.NextLine(), "NEXT=1") << c.name;
    // The flag speaks for the line read last, so a short line after a cut one clears it.
    EXPECT_FALSE(reader.LastLineWasCut()) << c.name;
  }
}

TEST(ScriptReader, UnshiftsCodedLinesByPosition) {
  // Positions 1, 2, 3, 4, 5, 6 use key characters 2, 3, 4, 5, 1, 2.
  std::string coded = "aaaaaa";
  // A key letter shifts by its distance from A: position 1 uses C, so a becomes c, and position 5
  // uses B, so a becomes b.
  ShiftLine(coded, "BCDEF");
  EXPECT_EQ(coded, "cdefbc");
  UnshiftLine(coded, "BCDEF");
  EXPECT_EQ(coded, "aaaaaa");
  // Shifting wraps around modulo 256.
  std::string high = "\xff\xff";
  ShiftLine(high, kScriptCodingKey);
  UnshiftLine(high, kScriptCodingKey);
  EXPECT_EQ(high, "\xff\xff");
}

TEST(ScriptReader, CodingKeyNeverMakesALineEndFromPrintableText) {
  // Tab and all bytes from 32 up are tried behind 0 to 4 filler characters, so each byte meets
  // each of the five key positions. The result 0 means that every byte can be coded; otherwise it
  // is the position of the first one that cannot, counted from 1.
  std::string printable = "\t";
  for (int c = 32; c < 256; ++c) printable += static_cast<char>(c);
  for (std::size_t offset = 0; offset < 5; ++offset)
    EXPECT_EQ(FirstUncodableByte(std::string(offset, 'x') + printable, kScriptCodingKey), 0u);
  EXPECT_EQ(FirstUncodableByte("x\x08", kScriptCodingKey), 2u);  // 8 + 5 would be CR
}

TEST(ScriptReader, CodedLinesReadAsPlain) {
  std::string line = "nr = \"Grüße\"";
  // The shift covers the raw bytes, blanks and small letters included. The reader must therefore
  // undo it before it makes the normal form, or the positions would no longer fit the key.
  ShiftLine(line, kScriptCodingKey);
  EXPECT_EQ(ScriptLines(line + "\n", kScriptCodingKey), (Lines{"NR=\"Grüße\""}));
}

}  // namespace
