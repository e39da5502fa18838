#include "dialogs/date_time_check.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/param_names.h"

namespace {

struct CheckCase {
  TFieldKind Kind;
  std::string Input;
  bool Valid;
  std::string Shown;  // the line's text after the check
};

class DateTimeCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(DateTimeCheck, NormalisesAndJudges) {
  const CheckCase& c = GetParam();
  std::string s = c.Input;
  EXPECT_EQ(CheckDateTime(s, c.Kind), c.Valid) << c.Input;
  EXPECT_EQ(s, c.Shown) << c.Input;
}

constexpr TFieldKind D = TFieldKind::Date;
constexpr TFieldKind T = TFieldKind::Time;

INSTANTIATE_TEST_SUITE_P(
    Cases, DateTimeCheck,
    ::testing::Values(
        CheckCase{D, "010293", true, "01.02.93"},  // typed without separators
        CheckCase{T, "123000", true, "12:30:00"}, CheckCase{D, "01.02.93", true, "01.02.93"},
        CheckCase{D, "01.02.3", true, "01.02.03"},  // last part padded
        CheckCase{D, "1.2.93", false, "1.2.93"},    // one-digit day and month
        CheckCase{D, "1.02.93", false, "1.0293"},   // separator stays inside the day
        CheckCase{D, "01.2.93", false, "012.93"},
        CheckCase{D, "31.02.93", true, "31.02.93"},  // no month-length check
        CheckCase{D, "00.05.93", false, "00.05.93"}, CheckCase{D, "12.13.93", false, "12.13.93"},
        CheckCase{D, "32.01.93", false, "32.01.93"}, CheckCase{D, "01.00.93", false, "01.00.93"},
        CheckCase{T, "24:00:00", false, "24:00:00"}, CheckCase{T, "12:60:00", false, "12:60:00"},
        CheckCase{T, "12:00:60", false, "12:00:60"}, CheckCase{T, "23:59:59", true, "23:59:59"},
        CheckCase{T, "00:00:00", true, "00:00:00"},
        CheckCase{D, "01.02.1993", true, "01.02.19"},  // last part takes two characters
        CheckCase{D, "0102931", true, "01.02.931"},    // characters after the sixth stay
        CheckCase{D, "01.02.93.5", true, "01.02.93"},  // a third separator is dropped
        CheckCase{D, "01029", false, "01029"},         // too short
        CheckCase{D, "", false, ""},
        CheckCase{D, "01.02", false, "01.02"},  // one separator: refused as typed
        CheckCase{T, "09:30", false, "09:30"}, CheckCase{T, "9:30:00", false, "9:3000"},
        CheckCase{D, "0102\xc3\xa4", false, "0102\xc3\xa4"},  // not ASCII
        CheckCase{TFieldKind::String, "  1.2 ", true, "  1.2 "}),
    [](const auto& p) {
      const TFieldKind kind = p.param.Kind;
      const char* prefix = kind == D ? "Date_" : kind == T ? "Time_" : "String_";
      return prefix + test_support::NameFrom(p.param.Input);
    });

}  // namespace
