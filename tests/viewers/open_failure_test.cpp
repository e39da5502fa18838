/*
 * Checks that a percent sign in the name stays literal.
 */
#include "viewers/open_failure.h"

#include <gtest/gtest.h>

TEST(CannotOpenText, ShowsTheNameAsWritten) {
  EXPECT_EQ(CannotOpenText("daten/100%.txt"), "Kann Datei daten/100%.txt nicht öffnen.");
}
