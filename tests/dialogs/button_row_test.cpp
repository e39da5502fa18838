/*
 * Checks the places that ButtonRow() gives two buttons for several dialog sizes.
 */
#include "dialogs/button_row.h"

#include <gtest/gtest.h>

#include "tests/support/param_names.h"

namespace {

struct RowCase {
  int W, H;
  TRect First, Second;
};

class ButtonRowGeometry : public ::testing::TestWithParam<RowCase> {};

TEST_P(ButtonRowGeometry, PlacesBothButtons) {
  const RowCase& c = GetParam();
  const TButtonRow row = ButtonRow(c.W, c.H);
  EXPECT_EQ(row.First, c.First);
  EXPECT_EQ(row.Second, c.Second);
}

// The buttons reach from row H-3 to H-1, for height 23 from 20 to 22. They are 15 columns wide at
// widths 60 and 80, 14 at 50 and 11 at 40.
INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonRowGeometry,
    ::testing::Values(RowCase{80, 23, TRect(12, 20, 27, 22), TRect(52, 20, 67, 22)},
                      RowCase{60, 20, TRect(7, 17, 22, 19), TRect(37, 17, 52, 19)},
                      RowCase{40, 15, TRect(4, 12, 15, 14), TRect(24, 12, 35, 14)},
                      RowCase{50, 10, TRect(5, 7, 19, 9), TRect(30, 7, 44, 9)},
                      RowCase{40, 8, TRect(4, 5, 15, 7), TRect(24, 5, 35, 7)}),
    test_support::TBySize());

}  // namespace
