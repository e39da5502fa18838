#pragma once

#include <string>
#include <unordered_map>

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

 private:
  // The bytes of c in the locale's set, transliterated where it has no c.
  std::string Transliterated(char32_t c) const;

  bool Utf8 = false;
  void* Converter = nullptr;  // an iconv_t from UTF-8 to the locale's set
  void* Fallback = nullptr;   // a locale_t whose transliteration knows more
  std::unordered_map<char32_t, char32_t> Known;
};

}  // namespace text
