#include "platform/locale_charset.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

#include "tests/support/scratch_dir.h"

namespace {

// Switches the program's locale for one test and back afterwards.
class TLocaleFor {
 public:
  explicit TLocaleFor(const char* name) : Previous(std::setlocale(LC_ALL, nullptr)) {
    Ok = std::setlocale(LC_ALL, name) != nullptr;
  }
  ~TLocaleFor() { std::setlocale(LC_ALL, Previous.c_str()); }
  TLocaleFor(const TLocaleFor&) = delete;
  TLocaleFor& operator=(const TLocaleFor&) = delete;

  bool Ok = false;

 private:
  std::string Previous;
};

TEST(LocaleCharsetTest, UnicodeLocaleShowsEverything) {
  const TLocaleFor locale("C.UTF-8");
  ASSERT_TRUE(locale.Ok);
  text::TLocaleCharset charset;
  EXPECT_TRUE(charset.IsUtf8());
  for (char32_t c : {U'ä', U'─', U'░', U'€'}) EXPECT_EQ(charset.Nearest(c), c);
}

// LANG unset, as over many ssh logins: ASCII only.
TEST(LocaleCharsetTest, PlainLocaleGetsTheNearestAsciiLetter) {
  const TLocaleFor locale("C");
  ASSERT_TRUE(locale.Ok);
  text::TLocaleCharset charset;
  EXPECT_FALSE(charset.IsUtf8());
  const std::pair<char32_t, char32_t> cases[] = {
      {U'A', U'A'}, {U'ä', U'a'}, {U'Ö', U'O'}, {U'ü', U'u'}, {U'ß', U's'}, {U'é', U'e'},
      {U'«', U'<'}, {U'€', U'E'}, {U'░', 0},    {U'■', 0},  // no letter stands in for a block
  };
  for (const auto& [c, nearest] : cases)
    EXPECT_EQ(charset.Nearest(c), nearest) << static_cast<unsigned>(c);
  EXPECT_FALSE(text::TLocaleCharset::Shows(U'ä'));
  EXPECT_TRUE(text::TLocaleCharset::Shows(U'a'));
}

// Over ASCII, German letters stand in as two (ä as ae, ß as ss; a capital
// umlaut as Oe before a small letter, as OE otherwise), € as EUR.
TEST(LocaleCharsetTest, PlainLocaleTransliteratesGermanLetters) {
  const TLocaleFor locale("C");
  ASSERT_TRUE(locale.Ok);
  text::TLocaleCharset charset;
  struct TCase {
    char32_t C;
    char32_t Next;
    std::u32string Replacement;
  };
  const TCase cases[] = {
      {U'a', U' ', U"a"},  {U'ä', U' ', U"ae"}, {U'ß', U'e', U"ss"},  {U'Ö', U'l', U"Oe"},
      {U'Ö', U'L', U"OE"}, {U'Ü', U' ', U"UE"}, {U'€', U' ', U"EUR"}, {U'é', U' ', U"e"},
      {U'ẞ', U'E', U"SS"}, {U'中', U' ', U"?"},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(charset.Replacement(c.C, c.Next), c.Replacement) << static_cast<unsigned>(c.C);
}

// An eight-bit locale keeps what its set has and stands in for the rest. The
// locale is built for the test when the machine can build it.
TEST(LocaleCharsetTest, LatinOneLocaleKeepsItsOwnLetters) {
  const TScratchDir dir;
  const std::string build = "localedef -i de_DE -f ISO-8859-1 '" + dir.Dir().string() +
                            "/de_DE.ISO-8859-1' >/dev/null 2>&1";
  if (std::system(build.c_str()) != 0) GTEST_SKIP() << "localedef cannot build de_DE.ISO-8859-1";
  const char* previous = std::getenv("LOCPATH");
  const std::string saved = previous != nullptr ? previous : "";
  setenv("LOCPATH", dir.Dir().c_str(), 1);
  {
    const TLocaleFor locale("de_DE.ISO-8859-1");
    ASSERT_TRUE(locale.Ok);
    text::TLocaleCharset charset;
    EXPECT_FALSE(charset.IsUtf8());
    const std::pair<char32_t, char32_t> cases[] = {
        {U'ä', U'ä'}, {U'ß', U'ß'}, {U'°', U'°'}, {U'ő', U'o'}, {U'─', U'-'}, {U'░', 0},
    };
    for (const auto& [c, nearest] : cases)
      EXPECT_EQ(charset.Nearest(c), nearest) << static_cast<unsigned>(c);
    // Every letter of the set shows as itself; the rest stands in.
    for (char32_t c : {U'ä', U'Ö', U'ß', U'é'})
      EXPECT_EQ(charset.Replacement(c, U' '), std::u32string(1, c)) << static_cast<unsigned>(c);
    EXPECT_EQ(charset.Replacement(U'€', U' '), U"EUR");
  }
  if (previous != nullptr) {
    setenv("LOCPATH", saved.c_str(), 1);
  } else {
    unsetenv("LOCPATH");
  }
}

}  // namespace
