#include "platform/locale_charset.h"

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>

#include <climits>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <string>

#include "platform/text.h"

namespace text {

namespace {

const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);  // NOLINT(performance-no-int-to-ptr)

// The first character of bytes in the locale's set, when the locale shows it.
char32_t FirstShownChar(const std::string& bytes) {
  std::mbstate_t state{};
  wchar_t wide = 0;
  const std::size_t used = std::mbrtowc(&wide, bytes.data(), bytes.size(), &state);
  if (used == 0 || used > bytes.size()) return 0;
  const auto c = static_cast<char32_t>(wide);
  return TLocaleCharset::Shows(c) ? c : 0;
}

}  // namespace

TLocaleCharset::TLocaleCharset() {
  const char* codeset = nl_langinfo(CODESET);
  Utf8 = std::strcmp(codeset, "UTF-8") == 0;
  if (Utf8) return;
  const iconv_t converter = iconv_open((std::string(codeset) + "//TRANSLIT").c_str(), "UTF-8");
  if (converter != kNoConverter) Converter = converter;
  // The C locale's transliteration knows few letters ("ä" becomes "?"),
  // C.UTF-8's knows the accented ones; the target set stays the locale's.
  Fallback = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
}

TLocaleCharset::~TLocaleCharset() {
  if (Converter != nullptr) iconv_close(static_cast<iconv_t>(Converter));
  if (Fallback != nullptr) freelocale(static_cast<locale_t>(Fallback));
}

bool TLocaleCharset::Shows(char32_t c) {
  if (c > 0x10FFFF || std::iswprint(static_cast<wint_t>(c)) == 0) return false;
  if (wcwidth(static_cast<wchar_t>(c)) != 1) return false;
  char bytes[MB_LEN_MAX];
  std::mbstate_t state{};
  return std::wcrtomb(bytes, static_cast<wchar_t>(c), &state) != static_cast<std::size_t>(-1);
}

char32_t TLocaleCharset::Nearest(char32_t c) {
  if (Utf8 || Shows(c)) return c;
  const auto known = Known.find(c);
  if (known != Known.end()) return known->second;
  char32_t nearest = FirstShownChar(Transliterated(c));
  if ((nearest == 0 || nearest == U'?') && Fallback != nullptr) {
    const locale_t previous = uselocale(static_cast<locale_t>(Fallback));
    const std::string bytes = Transliterated(c);
    uselocale(previous);
    nearest = FirstShownChar(bytes);
  }
  if (nearest == U'?') nearest = 0;
  Known.emplace(c, nearest);
  return nearest;
}

std::string TLocaleCharset::Transliterated(char32_t c) const {
  if (Converter == nullptr) return {};
  std::string in = EncodeUtf8(c);
  char out[16];
  char* inPtr = in.data();
  std::size_t inLeft = in.size();
  char* outPtr = out;
  std::size_t outLeft = sizeof out;
  const auto converter = static_cast<iconv_t>(Converter);
  iconv(converter, nullptr, nullptr, nullptr, nullptr);
  if (iconv(converter, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1))
    return {};
  return std::string(out, static_cast<std::size_t>(outPtr - out));
}

}  // namespace text
