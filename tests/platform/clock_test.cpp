/*
 * Checks fixed dates and times against exact texts. The live clock readings are checked only by
 * form and range, because their values change from run to run.
 */
#include "platform/clock.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

// Whether the text has the form of the pattern, where '9' stands for any
// digit and every other character for itself.
bool HasForm(std::string_view text, std::string_view pattern) {
  if (text.size() != pattern.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    // With the pattern "99.99.99", index 0 may be any digit while index 2 must be '.'. The equal
    // lengths checked above keep pattern[i] in range.
    if (pattern[i] == '9' ? !digit : text[i] != pattern[i]) return false;
  }
  return true;
}

}  // namespace

TEST(ClockTest, FormatDateWritesTwoDigitsEachAndYearWithoutCentury) {
  struct Case {
    TDate Date;
    const char* Text;
  };
  // The year keeps its last two digits, zero included: 1993 gives "93", 2007 gives "07" and 2000
  // gives "00".
  const Case cases[] = {
      {{5, 3, 1993}, "05.03.93"},  {{31, 12, 1999}, "31.12.99"}, {{1, 1, 2000}, "01.01.00"},
      {{9, 11, 2007}, "09.11.07"}, {{29, 2, 2024}, "29.02.24"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatDate(c.Date), c.Text) << c.Text;
}

TEST(ClockTest, FormatTimeWritesTwoDigitsEach) {
  EXPECT_EQ(FormatTime({9, 5, 0}), "09:05:00");
  EXPECT_EQ(FormatTime({0, 0, 0}), "00:00:00");
  EXPECT_EQ(FormatTime({23, 59, 59}), "23:59:59");
}

TEST(ClockTest, CurrentTextsHaveTheirFormAndPlausibleValues) {
  EXPECT_TRUE(HasForm(TodayText(), "99.99.99")) << TodayText();
  EXPECT_TRUE(HasForm(NowText(), "99:99:99")) << NowText();
  const TDate today = Today();
  EXPECT_GE(today.Year, 2000);
  EXPECT_GE(today.Month, 1);
  EXPECT_LE(today.Month, 12);
  EXPECT_GE(today.Day, 1);
  EXPECT_LE(today.Day, 31);
  const TTime now = Now();
  EXPECT_GE(now.Hour, 0);
  EXPECT_LE(now.Hour, 23);
}
