#include "platform/german_collation.h"

#include <gtest/gtest.h>
#include <unicode/ucol.h>
#include <unicode/ustring.h>

#include <string>
#include <vector>

namespace {

// ICU's whole key of a text, made from UTF-16 as the collator's own
// sort-key call does, without its ending NUL byte.
std::string IcuSortKey(const std::string& utf8) {
  UErrorCode status = U_ZERO_ERROR;
  UCollator* collator = ucol_open("de", &status);
  std::vector<UChar> utf16(utf8.size() + 1);
  int32_t units = 0;
  u_strFromUTF8(utf16.data(), static_cast<int32_t>(utf16.size()), &units, utf8.data(),
                static_cast<int32_t>(utf8.size()), &status);
  std::vector<uint8_t> key(utf8.size() * 8 + 64);
  const int32_t n =
      ucol_getSortKey(collator, utf16.data(), units, key.data(), static_cast<int32_t>(key.size()));
  ucol_close(collator);
  EXPECT_TRUE(U_SUCCESS(status));
  return {reinterpret_cast<const char*>(key.data()), static_cast<std::size_t>(n > 0 ? n - 1 : 0)};
}

// The whole key is ICU's, byte for byte, and every beginning asked for is
// the first bytes of it, however long the text.
TEST(GermanCollationTest, KeysAndTheirBeginningsAreIcusKeys) {
  const std::vector<std::string> texts = {
      "",
      "a",
      "Schulz",
      "Sch\xc3\xa4"
      "fer",
      "Stra\xc3\x9f"
      "e",
      "Strasse",
      "M\xc3\xbcller, J\xc3\xbcrgen     \xe2\x94\x82 M\xc3\xbcnchen",
      "u\xcc\x88"  // u and a combining diaeresis
      "ber",
      "\x01\x1f tab\there",
      std::string(5000, 'z') + "\xc3\x84",
  };
  TGermanCollation collation;
  for (const std::string& text : texts) {
    const std::string whole = IcuSortKey(text);
    std::string key;
    collation.AppendKey(text, key);
    EXPECT_EQ(key, whole) << text.substr(0, 40);
    for (const std::size_t n :
         {std::size_t{1}, std::size_t{8}, std::size_t{17}, whole.size(), whole.size() + 1}) {
      std::string prefix = "before";
      const std::size_t got = collation.AppendKeyPrefix(text, n, prefix);
      EXPECT_EQ(got, std::min(n, whole.size())) << text.substr(0, 40) << " n " << n;
      EXPECT_EQ(prefix, "before" + whole.substr(0, n)) << text.substr(0, 40) << " n " << n;
    }
  }
}

}  // namespace
