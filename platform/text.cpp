/*
 * Decodes, encodes, measures and cuts UTF-8 text, with code page 437 as the reading for bytes that
 * are not valid UTF-8. ValidSequenceLength decides where a character ends; decoding, counting,
 * cutting, validating and escaping all go through it, so they agree on the boundaries. A byte that
 * starts no valid sequence counts as one character, which lets loops over damaged text move on.
 * TCodePage appends text from other code pages through iconv and falls back to the same glyph
 * table.
 */
#include "platform/text.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <string>

namespace text {
namespace {

// Indexed by the byte. Entry 0 is a blank just like entry 32, so a search from character to byte
// must not find it.
constexpr std::array<char32_t, 256> kCp437 = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9, 0x2642,
    0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC, 0x0020, 0x0021, 0x0022, 0x0023,
    0x0024, 0x0025, 0x0026, 0x0027, 0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037, 0x0038, 0x0039, 0x003A, 0x003B,
    0x003C, 0x003D, 0x003E, 0x003F, 0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F, 0x0050, 0x0051, 0x0052, 0x0053,
    0x0054, 0x0055, 0x0056, 0x0057, 0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067, 0x0068, 0x0069, 0x006A, 0x006B,
    0x006C, 0x006D, 0x006E, 0x006F, 0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302, 0x00C7, 0x00FC, 0x00E9, 0x00E2,
    0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2,
    0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566,
    0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0,
    0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A,
    0x207F, 0x00B2, 0x25A0, 0x00A0};

// Length of the valid UTF-8 sequence at pos, or 0 when there is none.
std::size_t ValidSequenceLength(std::string_view s, std::size_t pos, char32_t* out) {
  // The caller guarantees pos < s.size(). On failure *out is left as it was; VisibleEscapes relies
  // on that.
  const auto b0 = static_cast<unsigned char>(s[pos]);
  if (b0 < 0x80) {
    *out = b0;
    return 1;
  }
  std::size_t len = 0;
  char32_t c = 0;
  char32_t min = 0;
  // C0 and C1 are left out because they could only start overlong forms of ASCII; 80 to BF are
  // continuation bytes and start nothing.
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    len = 2;
    c = b0 & 0x1F;
    min = 0x80;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    len = 3;
    c = b0 & 0x0F;
    // min is the smallest value that needs this length. E0 80 80 would give 0, below 0x800, and is
    // refused as overlong.
    min = 0x800;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    // F4 can still go too far: F4 90 80 80 gives 0x110000, which IsScalarValue refuses below.
    len = 4;
    c = b0 & 0x07;
    min = 0x10000;
  } else {
    return 0;
  }
  // A sequence cut off by the end of s is invalid, so its bytes count one by one.
  if (pos + len > s.size()) return 0;
  for (std::size_t i = 1; i < len; ++i) {
    const auto b = static_cast<unsigned char>(s[pos + i]);
    if ((b & 0xC0) != 0x80) return 0;
    // Each continuation byte adds six bits: C3 A4 gives 3, then 3 * 64 + 0x24 = 0xE4.
    c = (c << 6) | (b & 0x3F);
  }
  if (c < min || !IsScalarValue(c)) return 0;
  *out = c;
  return len;
}

}  // namespace

// Needs pos < s.size(). It moves pos by at least one byte, so a loop up to the end terminates.
char32_t DecodeNext(std::string_view s, std::size_t& pos) {
  char32_t c = 0;
  const std::size_t len = ValidSequenceLength(s, pos, &c);
  if (len == 0) {
    c = kCp437[static_cast<unsigned char>(s[pos])];
    pos += 1;
    return c;
  }
  pos += len;
  return c;
}

std::size_t CharBytes(std::string_view s, std::size_t pos) {
  if (pos >= s.size()) return 0;
  char32_t c = 0;
  const std::size_t len = ValidSequenceLength(s, pos, &c);
  return len == 0 ? 1 : len;
}

// c is encoded unchecked: a surrogate would come out as three bytes that ValidSequenceLength
// refuses. 0xE4 becomes C3 (0xC0 | 3) and A4 (0x80 | 0x24).
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string EncodeUtf8(char32_t c) {
  std::string s;
  AppendUtf8(s, c);
  return s;
}

bool IsValidUtf8(std::string_view s) {
  std::size_t pos = 0;
  while (pos < s.size()) {
    char32_t c = 0;
    const std::size_t len = ValidSequenceLength(s, pos, &c);
    if (len == 0) return false;
    pos += len;
  }
  return true;
}

bool IsAscii(std::string_view s) {
  // No early exit, so that the compiler takes many bytes at once.
  unsigned char all = 0;
  // One byte of 128 or more sets the top bit of the union for good; an empty text stays 0 and
  // counts as ASCII.
  for (const char c : s) all |= static_cast<unsigned char>(c);
  return all < 0x80;
}

std::size_t CharCount(std::string_view s) {
  std::size_t n = 0;
  for (std::size_t pos = 0; pos < s.size(); pos += CharBytes(s, pos)) ++n;
  return n;
}

// Walks from the start, so the cost grows with index. An index beyond the last character stops at
// s.size().
std::size_t ByteOffset(std::string_view s, std::size_t index) {
  std::size_t pos = 0;
  for (std::size_t i = 0; i < index && pos < s.size(); ++i) pos += CharBytes(s, pos);
  return pos;
}

std::string CutChars(std::string_view s, std::size_t n) {
  return std::string(s.substr(0, ByteOffset(s, n)));
}

char32_t Cp437ToUnicode(uint8_t b) { return kCp437[b]; }

// Control codes give -1, although the table has glyphs at their places: U+25D9 gives 10, U+000A
// gives -1.
int UnicodeToCp437(char32_t c) {
  if (c >= 0x20 && c < 0x7F) return static_cast<int>(c);
  for (int i = 128; i < 256; ++i)
    if (kCp437[static_cast<std::size_t>(i)] == c) return i;
  // Starts at 1, as byte 0 shares its blank with 32; a blank has already been answered as 32
  // above.
  for (int i = 1; i < 32; ++i)
    if (kCp437[static_cast<std::size_t>(i)] == c) return i;
  if (c == 0x2302) return 127;
  return -1;
}

std::string Cp437ToUtf8(std::string_view bytes) {
  std::string out;
  // Just a first guess: a box-drawing character takes three bytes, and the string then grows.
  out.reserve(bytes.size() * 2);
  for (char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    // Control codes stay themselves in the text; only drawing shows glyphs.
    if (b < 0x80)
      out += ch;
    else
      AppendUtf8(out, kCp437[b]);
  }
  return out;
}

// One invalid byte changes the reading of the whole text: C3 A4 alone stays as it is, but C3 A4 FF
// becomes the three characters U+251C, U+00F1 and U+00A0.
std::string FromOutside(std::string_view bytes) {
  if (IsValidUtf8(bytes)) return std::string(bytes);
  return Cp437ToUtf8(bytes);
}

std::string FromOutside(std::string_view bytes, std::size_t maxChars, bool& cut) {
  // The whole text is checked, not just the part kept, so an invalid byte beyond maxChars still
  // makes the kept part code page 437.
  if (IsValidUtf8(bytes)) {
    const std::size_t end = ByteOffset(bytes, maxChars);
    cut = end < bytes.size();
    return std::string(bytes.substr(0, end));
  }
  // Here a byte is a character, so bytes can be counted and cut directly.
  cut = bytes.size() > maxChars;
  return Cp437ToUtf8(bytes.substr(0, maxChars));
}

std::string VisibleEscapes(std::string_view bytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    char32_t c = 0;
    const std::size_t len = ValidSequenceLength(bytes, pos, &c);
    // For an invalid sequence c is still 0, hence len is tested as well. A backslash in the input
    // is not escaped, so the result cannot be turned back without doubt.
    const bool control = IsControl(c);
    if (len > 0 && !control) {
      out.append(bytes.substr(pos, len));
      pos += len;
      continue;
    }
    // An escape for each byte of what cannot be shown as it is.
    for (std::size_t end = pos + std::max<std::size_t>(len, 1); pos < end; ++pos) {
      const auto b = static_cast<unsigned char>(bytes[pos]);
      out += "\\x";
      out += kHex[b >> 4];
      out += kHex[b & 0xF];
    }
  }
  return out;
}

char32_t DisplayGlyph(char32_t c) {
  if (c == 0) return U' ';
  if (c < 0x20) return kCp437[c];
  if (c == 0x7F) return 0x2302;
  // C1 controls would be read as control sequences by some terminals.
  if (c >= 0x80 && c < 0xA0) return U'?';
  return c;
}

namespace {
constexpr int kCp437Number = 437;
}  // namespace

// For 437, zero and negative numbers the converter stays closed, and that state is what selects
// the glyph table in Decode and DecodeUtf8.
TCodePage::TCodePage(int number) : Requested(number) {
  if (number == kCp437Number || number <= 0) return;
  const std::string name = "CP" + std::to_string(number);
  Converter = TIconvConverter("UTF-8", name.c_str());
}

void TCodePage::Decode(std::string_view bytes, std::u32string& out) {
  if (!Converter.IsOpen()) {
    // Control codes stay themselves, as in Cp437ToUtf8; drawing shows glyphs.
    for (const char ch : bytes) {
      const auto b = static_cast<unsigned char>(ch);
      out += b < 0x80 ? char32_t{b} : kCp437[b];
    }
    return;
  }
  std::string utf8;
  DecodeUtf8(bytes, utf8);
  // Both functions append, so the UTF-8 goes through a fresh string and is decoded from its start.
  for (std::size_t pos = 0; pos < utf8.size();) out += DecodeNext(utf8, pos);
}

void TCodePage::DecodeUtf8(std::string_view bytes, std::string& out) {
  if (!Converter.IsOpen()) {
    for (const char ch : bytes) {
      const auto b = static_cast<unsigned char>(ch);
      if (b < 0x80)
        out += ch;
      else
        AppendUtf8(out, kCp437[b]);
    }
    return;
  }
  // A state left by an earlier text must not affect this one.
  Converter.Reset();
  // Each byte of a single-byte code page gives at most 4 bytes of UTF-8; a
  // longer sequence of a multi-byte one gives no more.
  const std::size_t start = out.size();
  out.resize(start + bytes.size() * 4 + 8);
  // The conversion moves a pointer to non-const char, so it gets a copy of the input.
  std::string input(bytes);
  char* in = input.data();
  std::size_t inLeft = input.size();
  char* outPtr = out.data() + start;
  std::size_t outLeft = out.size() - start;
  while (inLeft > 0) {
    if (Converter.Convert(in, inLeft, outPtr, outLeft)) break;
    // errno has to be read before another call can change it. When the room is used up, what was
    // converted so far is kept and the rest dropped.
    if (errno == E2BIG) break;
    // A byte the code page has no character for: its code page 437 glyph.
    const std::string glyph = EncodeUtf8(kCp437[static_cast<unsigned char>(*in)]);
    if (glyph.size() > outLeft) break;
    for (const char c : glyph) {
      *outPtr++ = c;
      --outLeft;
    }
    ++in;
    --inLeft;
    // The byte was stepped over by hand, so the conversion starts afresh at the next one.
    Converter.Reset();
  }
  // outLeft counts the unused bytes at the end; what out held before the call stays in front.
  out.resize(out.size() - outLeft);
}

std::string GroupedNumber(std::size_t n) {
  std::string digits = std::to_string(n);
  // Works from the right, so that places further left stay valid: 1234567 has 7 digits, a dot goes
  // in at 4, then at 1, giving 1.234.567. With three digits i starts at 0 and nothing is inserted.
  for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3)
    digits.insert(static_cast<std::size_t>(i), ".");
  return digits;
}

bool HoldsControl(std::string_view s) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x20 || b == 0x7F) return true;
    // C2 80 to C2 9F are the C1 controls; C2 A0 is already a printable character. A lone byte from
    // 80 to 9F is not reported.
    if (b == 0xC2 && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) >= 0x80 &&
        static_cast<unsigned char>(s[i + 1]) < 0xA0)
      return true;
  }
  return false;
}

}  // namespace text
