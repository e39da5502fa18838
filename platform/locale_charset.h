#pragma once

#include <string>
#include <unordered_map>

#include "platform/iconv_converter.h"

namespace text {

// The character set of the program's locale (LC_CTYPE), which is what the
// terminal shows. In a UTF-8 locale every character is there; in others
// (C, POSIX, ISO-8859-1, ...) many are not, and the nearest one stands in.
class TLocaleCharset {
 public:
  TLocaleCharset();
  ~TLocaleCharset();
  TLocaleCharset(const TLocaleCharset&) = delete;
  TLocaleCharset& operator=(const TLocaleCharset&) = delete;

  bool IsUtf8() const { return Utf8; }
  // Whether the locale shows c as one cell of its own.
  static bool Shows(char32_t c);
  // c when the locale shows it; otherwise the first character of iconv's
  // transliteration into the locale's set ("ä" as "a" in ASCII), or 0 when
  // there is none that takes one cell.
  char32_t Nearest(char32_t c);
  // What stands in for c, one or more characters the locale shows: c itself
  // where it does; else its German transliteration (ä as ae, ß as ss, Ö as
  // Oe before a small letter and as OE otherwise) or the C library's (€ as
  // EUR, é as e); "?" where there is none. next is the character after c.
  std::u32string Replacement(char32_t c, char32_t next);

 private:
  // The bytes of c in the locale's set, transliterated where it has no c.
  std::string Transliterated(char32_t c);
  // The characters of bytes in the locale's set; empty unless it shows them all.
  static std::u32string ShownChars(const std::string& bytes);
  std::u32string FindReplacement(char32_t c);

  bool Utf8 = false;
  TIconvConverter Converter;  // from UTF-8 to the locale's set
  void* Fallback = nullptr;   // a locale_t whose transliteration knows more
  std::unordered_map<char32_t, char32_t> Known;
  std::unordered_map<char32_t, std::u32string> Replacements;
};

}  // namespace text
