/*
 * Feeds FormatStr a table of format strings with parameters and compares the resulting text. Each
 * row becomes a test of its own through GoogleTest's value parameters, so one failing row does not
 * hide the others.
 */
#include "framework/format_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct FormatCase {
  // Becomes the suffix of the test's name, so it must be unique and free of spaces and
  // punctuation.
  const char* Name;
  std::string Format;
  TFormatParams Params;
  std::string Expected;
};

class FormatStrTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatStrTest, Formats) {
  const FormatCase& c = GetParam();
  EXPECT_EQ(FormatStr(c.Format, c.Params), c.Expected);
}

// An empty parameter list copies the format untouched, even %%. In the index case %1# makes b the
// next parameter and %0# goes back to a, hence ba. A directive with no parameter left stays as
// text.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatStrTest,
    ::testing::Values(
        FormatCase{"NoParamsCopiesEverything", "100% %d %s %% %-5s", {}, "100% %d %s %% %-5s"},
        FormatCase{"StringAndDecimal", "%s=%d", {std::string("a"), 42LL}, "a=42"},
        FormatCase{"Widths",
                   "[%5d][%-4s][%3s]",
                   {7LL, std::string("ab"), std::string("long")},
                   "[    7][ab  ][long]"},
        FormatCase{"WidthCountsCharacters", "[%3s]", {std::string("ä")}, "[  ä]"},
        FormatCase{"HexAndChar", "%x %c", {255LL, 65LL}, "ff A"},
        FormatCase{"PercentPercent", "%d%%", {5LL}, "5%"},
        FormatCase{"UnknownDirectiveLiteral", "%q %d", {1LL}, "%q 1"},
        FormatCase{"TrailingPercentLiteral", "%d %", {1LL}, "1 %"},
        FormatCase{"DashWithoutLetterLiteral", "%d %-", {1LL}, "1 %-"},
        FormatCase{"NeverPastTheParams", "%d %d %s", {3LL}, "3 %d %s"},
        FormatCase{"IndexDirective", "%1#%s%0#%s", {std::string("a"), std::string("b")}, "ba"},
        FormatCase{"IndexBeyondParams", "%5#%s", {std::string("a")}, "%s"},
        FormatCase{"NegativeNumber", "%4d", {-12LL}, " -12"}),
    [](const ::testing::TestParamInfo<FormatCase>& p) { return p.param.Name; });

}  // namespace
