#include "platform/german_collation.h"

#include <gtest/gtest.h>
#include <unicode/ucol.h>
#include <unicode/ustring.h>

#include <algorithm>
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

// Merged keys are ICU's merged keys, byte for byte, for any number of texts;
// the first text counts first, case only after every text's letters.
TEST(GermanCollationTest, MergedKeysAreIcusMergedKeys) {
  const std::vector<std::vector<std::string>> cases = {
      {"Maier"},
      {"", ""},
      {"M\xc3\xbcller", "Bonn"},
      {"Ma\xc3\x9f", "", "Zell-am-See", "00042"},
      {"\x01",
       "u\xcc\x88"
       "ber",
       std::string(300, 'q')},
  };
  TGermanCollation collation;
  for (const std::vector<std::string>& texts : cases) {
    std::vector<std::string> keys(texts.size());
    std::vector<uint8_t> want;
    for (std::size_t i = 0; i < texts.size(); ++i) {
      collation.AppendKey(texts[i], keys[i]);
      const std::string next = keys[i] + '\0';
      if (i == 0) {
        want.assign(next.begin(), next.end());
        continue;
      }
      std::vector<uint8_t> merged(want.size() + next.size() + 8);
      const int32_t n = ucol_mergeSortkeys(want.data(), static_cast<int32_t>(want.size()),
                                           reinterpret_cast<const uint8_t*>(next.data()),
                                           static_cast<int32_t>(next.size()), merged.data(),
                                           static_cast<int32_t>(merged.size()));
      merged.resize(static_cast<std::size_t>(n));
      want = merged;
    }
    std::string got = "before";
    collation.AppendMergedKey(std::vector<std::string_view>(keys.begin(), keys.end()), got);
    EXPECT_EQ(got, "before" + std::string(want.begin(), want.end() - 1)) << texts[0];
  }
  // Every cut of a merged key, by bytes and by the first level of its first
  // texts, whichever texts' keys are at hand, each asked for once.
  for (const std::vector<std::string>& texts : cases) {
    const std::vector<std::string_view> views(texts.begin(), texts.end());
    std::vector<std::string> keys(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) collation.AppendKey(texts[i], keys[i]);
    std::string whole;
    collation.AppendMergedKey(std::vector<std::string_view>(keys.begin(), keys.end()), whole);
    std::vector<std::size_t> limits = {TGermanCollation::kAllTexts};
    for (std::size_t n = 1; n <= texts.size() + 1; ++n) limits.push_back(n);
    for (const std::size_t firstTexts : limits) {
      const std::size_t end = firstTexts == TGermanCollation::kAllTexts
                                  ? whole.size()
                                  : collation.FirstLevelEnd(whole, firstTexts);
      for (const bool keptEven : {false, true}) {
        for (std::size_t cut = 0; cut <= whole.size() + 1; ++cut) {
          std::vector<int> asked(texts.size());
          const auto keptKey = [&](std::size_t j) -> const std::string* {
            ++asked[j];
            return keptEven && j % 2 == 0 ? &keys[j] : nullptr;
          };
          std::string got = "before";
          collation.AppendMergedKeyPrefix(views, keptKey, cut, firstTexts, got);
          EXPECT_EQ(got, "before" + whole.substr(0, std::min(cut, end)))
              << texts[0] << " cut " << cut << " texts " << firstTexts;
          EXPECT_LE(*std::max_element(asked.begin(), asked.end()), 1);
        }
      }
    }
  }
  // A cut by texts ends after the first level of those texts, with the
  // byte that ends it.
  std::string mass;
  std::string town;
  std::string massInBonn;
  collation.AppendKey("Mass", mass);
  collation.AppendKey("Bonn", town);
  collation.AppendMergedKey({mass, town}, massInBonn);
  EXPECT_EQ(collation.FirstLevelEnd(massInBonn, 1), mass.find('\x01') + 1);
  EXPECT_EQ(massInBonn[mass.find('\x01')], '\x02');
  EXPECT_EQ(collation.FirstLevelEnd(massInBonn, 2), massInBonn.find('\x01') + 1);
  EXPECT_EQ(collation.FirstLevelEnd(massInBonn, 3), massInBonn.find('\x01') + 1);
  const auto merged = [&](const std::string& a, const std::string& b) {
    std::string ka;
    std::string kb;
    std::string key;
    collation.AppendKey(a, ka);
    collation.AppendKey(b, kb);
    collation.AppendMergedKey({ka, kb}, key);
    return key;
  };
  // "Maß" and "Mass" agree in their letters: the second text decides.
  EXPECT_LT(merged("Mass", "Aachen"), merged("Ma\xc3\x9f", "Zell"));
  EXPECT_LT(merged("Ma\xc3\x9f", "Aachen"), merged("Mass", "Zell"));
  // Case counts last.
  EXPECT_LT(merged("M\xc3\xbcller", "Aachen"), merged("m\xc3\xbcller", "Bonn"));
  EXPECT_LT(merged("m\xc3\xbcller", "Aachen"), merged("M\xc3\xbcller", "Aachen"));
}

}  // namespace
