/*
 * Fits two equal buttons into a dialog by narrowing one rectangle and shifting it.
 */
#include "dialogs/button_row.h"

TButtonRow ButtonRow(int width, int height) {
  TRect r(4, height - 3, (width - 9) / 2, height - 1);
  int n = 0;
  // Width 60 starts at columns 4 to 25 and ends at 7 to 22.
  while (r.Width() > 15) {
    ++n;
    r.Grow(-1, 0);
  }
  TButtonRow row;
  row.First = r;
  r.Move((width - 5) - r.B.X - n, 0);
  row.Second = r;
  return row;
}
