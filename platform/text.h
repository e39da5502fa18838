#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/iconv_converter.h"

// Texts are UTF-8 inside the program. A character is one valid UTF-8
// sequence, or one byte that is not part of a valid sequence.
namespace text {

// The longest text the system keeps, in characters.
inline constexpr std::size_t kMaxChars = 255;

// Decodes the character at pos and advances pos past it. A byte that does not
// start a valid sequence decodes as its code page 437 character.
char32_t DecodeNext(std::string_view s, std::size_t& pos);
// Length in bytes of the character at pos (at least 1 while pos < size).
std::size_t CharBytes(std::string_view s, std::size_t pos);

// A Unicode scalar value: a number that UTF-8 can hold as a character (not
// a surrogate, not beyond U+10FFFF).
inline bool IsScalarValue(char32_t c) { return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF); }
// A control character: C0 (below 32), DEL and C1 (0x80 to 0x9F). Test
// decoded characters with it.
inline bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }
// A control of ASCII: C0 or DEL. Scans of bytes use it, where a C1 control
// cannot be told by one byte (UTF-8 writes it as two, a code page may use
// the byte for a letter), and key codes, whose character is a byte.
inline bool IsAsciiControl(char32_t c) { return c < 0x20 || c == 0x7F; }
// Whether a text holds a control character: a byte below 32, 127, or a C1
// control written as UTF-8.
bool HoldsControl(std::string_view s);

void AppendUtf8(std::string& out, char32_t c);
std::string EncodeUtf8(char32_t c);

bool IsValidUtf8(std::string_view s);
// True when every byte is below 128: each byte is then one character.
bool IsAscii(std::string_view s);
std::size_t CharCount(std::string_view s);
// The first n characters of s; never cuts inside a character.
std::string CutChars(std::string_view s, std::size_t n);
// The byte offset of character number index (counting from 0), or s.size().
std::size_t ByteOffset(std::string_view s, std::size_t index);
// Cuts a text to the system's limit of 255 characters.
inline std::string Cut(std::string_view s) { return CutChars(s, kMaxChars); }

// A count as German texts write it: the digits grouped by thousands with
// dots (1.234.567).
std::string GroupedNumber(std::size_t n);

// Code page 437: every byte is one character; 0 to 31 and 127 are the glyphs
// the PC showed for them.
char32_t Cp437ToUnicode(uint8_t b);
// The code page 437 byte of a character, or -1 when it has none.
int UnicodeToCp437(char32_t c);
std::string Cp437ToUtf8(std::string_view bytes);
// Text from outside: kept when it is valid UTF-8, read as code page 437 otherwise.
std::string FromOutside(std::string_view bytes);
// The same, of at most maxChars characters; cut tells whether characters
// were left out. Only the characters kept are converted.
std::string FromOutside(std::string_view bytes, std::size_t maxChars, bool& cut);

// Bytes for a message on a terminal: control bytes (0 to 31, 127), C1
// controls and bytes that are not valid UTF-8 become visible escapes such
// as \x1b, so that no byte of a name can act on the terminal.
std::string VisibleEscapes(std::string_view bytes);

// The glyph to draw for a character: control characters (0 to 31, 127) become
// their code page 437 glyphs, 0 a blank, so nothing reaches a terminal as a
// control code.
char32_t DisplayGlyph(char32_t c);

// The code page that outside text which is not valid UTF-8 is read as: 437
// by its glyph table, any other that the C library's iconv knows by number
// (850, 1252, ...) through iconv. A number iconv does not know reads as 437.
class TCodePage {
 public:
  TCodePage() = default;
  explicit TCodePage(int number);
  TCodePage(const TCodePage&) = delete;
  TCodePage& operator=(const TCodePage&) = delete;

  // 437, or the number iconv converts.
  int Number() const { return Converter.IsOpen() ? Requested : 437; }
  // Appends the characters of bytes to out. A byte that the code page has no
  // character for is read as code page 437.
  void Decode(std::string_view bytes, std::u32string& out);
  // The same, appended to out as UTF-8.
  void DecodeUtf8(std::string_view bytes, std::string& out);

 private:
  int Requested = 437;
  TIconvConverter Converter;  // closed for 437
};

}  // namespace text
