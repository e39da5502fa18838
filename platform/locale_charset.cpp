/*
 * Judges whether the current locale can print a character in one column, and finds a substitute
 * where it cannot: one character, or a text of several. Under UTF-8 both searches return the
 * character unchanged. Otherwise candidates come from iconv's transliteration, with a second try
 * under a fallback locale, and for texts from ICU's German rules before that. Results are cached
 * per character. The program's locale must be set before the object is built, since the
 * constructor reads its codeset.
 */
#include "platform/locale_charset.h"

#include <langinfo.h>
#include <locale.h>
#include <unicode/translit.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <climits>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <memory>
#include <string>

#include "platform/text.h"

namespace text {

namespace {

// The first character of bytes in the locale's set, when the locale shows it.
char32_t FirstShownChar(const std::string& bytes) {
  std::mbstate_t state{};
  wchar_t wide = 0;
  const std::size_t used = std::mbrtowc(&wide, bytes.data(), bytes.size(), &state);
  // mbrtowc reports invalid or incomplete input as (size_t)-1 or -2, both larger than any length,
  // so one comparison catches them, empty bytes included.
  if (used == 0 || used > bytes.size()) return 0;
  const auto c = static_cast<char32_t>(wide);
  return TLocaleCharset::Shows(c) ? c : 0;
}

// ICU's German transliteration into ASCII: umlauts as two letters, ß as
// ss, and the other Latin letters without their accents.
std::u32string GermanAscii(char32_t c) {
  // Created once, on first use; if that fails, the null is kept and later calls return an empty
  // text.
  static const std::unique_ptr<icu::Transliterator> german = [] {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Transliterator> t(
        icu::Transliterator::createInstance("de-ASCII", UTRANS_FORWARD, status));
    return U_SUCCESS(status) ? std::move(t) : nullptr;
  }();
  if (german == nullptr) return {};
  icu::UnicodeString s(static_cast<UChar32>(c));
  german->transliterate(s);
  std::u32string out;
  for (int32_t i = 0; i < s.length(); i = s.moveIndex32(i, 1))
    out += static_cast<char32_t>(s.char32At(i));
  return out;
}

}  // namespace

TLocaleCharset::TLocaleCharset() {
  const char* codeset = nl_langinfo(CODESET);
  Utf8 = std::strcmp(codeset, "UTF-8") == 0;
  if (Utf8) return;
  Converter = TIconvConverter((std::string(codeset) + "//TRANSLIT").c_str(), "UTF-8");
  // The C locale's transliteration knows few letters ("ä" becomes "?"),
  // C.UTF-8's knows the accented ones; the target set stays the locale's.
  Fallback = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
}

TLocaleCharset::~TLocaleCharset() {
  if (Fallback != nullptr) freelocale(static_cast<locale_t>(Fallback));
}

bool TLocaleCharset::Shows(char32_t c) {
  if (c > 0x10FFFF || std::iswprint(static_cast<wint_t>(c)) == 0) return false;
  // Exactly one column: combining marks take none and East Asian wide characters two, which would
  // shift the columns after them.
  if (wcwidth(static_cast<wchar_t>(c)) != 1) return false;
  char bytes[MB_LEN_MAX];
  std::mbstate_t state{};
  // Fails when the locale's set has no code for the character.
  return std::wcrtomb(bytes, static_cast<wchar_t>(c), &state) != static_cast<std::size_t>(-1);
}

char32_t TLocaleCharset::Nearest(char32_t c) {
  if (Utf8 || Shows(c)) return c;
  const auto known = Known.find(c);
  if (known != Known.end()) return known->second;
  char32_t nearest = FirstShownChar(Transliterated(c));
  if ((nearest == 0 || nearest == U'?') && Fallback != nullptr) {
    // uselocale switches the calling thread only. The old locale must be back before the bytes are
    // decoded, because they are in its character set.
    const locale_t previous = uselocale(static_cast<locale_t>(Fallback));
    const std::string bytes = Transliterated(c);
    uselocale(previous);
    nearest = FirstShownChar(bytes);
  }
  if (nearest == U'?') nearest = 0;
  // A 0, meaning no substitute, is stored too, so a vain search is not repeated.
  Known.emplace(c, nearest);
  return nearest;
}

std::u32string TLocaleCharset::Replacement(char32_t c, char32_t next) {
  if (Utf8 || c < 0x80 || Shows(c)) return std::u32string(1, c);
  auto known = Replacements.find(c);
  if (known == Replacements.end()) known = Replacements.emplace(c, FindReplacement(c)).first;
  // A copy, because the case change below depends on next while the cache is keyed by c alone.
  // Before "l" the cached "OE" becomes "Oe"; before "L" it stays.
  std::u32string r = known->second;
  // A capital umlaut that starts a word: "Öl" as "Oel", "ÖL" as "OEL".
  if (r.size() > 1 && u_isupper(static_cast<UChar32>(r[1])) &&
      u_islower(static_cast<UChar32>(next)))
    for (std::size_t i = 1; i < r.size(); ++i)
      r[i] = static_cast<char32_t>(u_tolower(static_cast<UChar32>(r[i])));
  return r;
}

std::u32string TLocaleCharset::FindReplacement(char32_t c) {
  std::u32string r = GermanAscii(c);
  // An unchanged character means that ICU had no rule for it, which is no replacement.
  bool shown = !r.empty() && r != std::u32string(1, c);
  for (char32_t ch : r) shown = shown && (ch < 0x80 || Shows(ch));
  if (shown) return r;
  r = ShownChars(Transliterated(c));
  if ((r.empty() || r == U"?") && Fallback != nullptr) {
    const locale_t previous = uselocale(static_cast<locale_t>(Fallback));
    const std::string bytes = Transliterated(c);
    uselocale(previous);
    r = ShownChars(bytes);
  }
  // The result is never empty; "?" stands in when both sources fail.
  return r.empty() ? U"?" : r;
}

std::u32string TLocaleCharset::ShownChars(const std::string& bytes) {
  std::u32string out;
  std::mbstate_t state{};
  for (std::size_t pos = 0; pos < bytes.size();) {
    wchar_t wide = 0;
    const std::size_t used = std::mbrtowc(&wide, bytes.data() + pos, bytes.size() - pos, &state);
    // All or nothing: one character that cannot be decoded or shown discards the whole text, so no
    // partial replacement is returned.
    if (used == 0 || used > bytes.size() - pos) return {};
    const auto ch = static_cast<char32_t>(wide);
    if (!Shows(ch)) return {};
    out += ch;
    pos += used;
  }
  return out;
}

std::string TLocaleCharset::Transliterated(char32_t c) {
  if (!Converter.IsOpen()) return {};
  std::string in = EncodeUtf8(c);
  char out[16];
  char* inPtr = in.data();
  std::size_t inLeft = in.size();
  char* outPtr = out;
  std::size_t outLeft = sizeof out;
  Converter.Reset();
  // A result longer than the 16 bytes of out stops the conversion early and counts as none.
  if (!Converter.Convert(inPtr, inLeft, outPtr, outLeft)) return {};
  return std::string(out, static_cast<std::size_t>(outPtr - out));
}

}  // namespace text
