#pragma once

#include "framework/geometry.h"

// The two buttons below a list or an input line of a dialog W columns wide
// and H rows high: the first starts as (4, H-3, (W-9)/2, H-1) and loses a
// column on each side until it is at most 15 wide; the second is the same
// rectangle with its right edge as far left of column W-5 as the first one
// was indented.
struct TButtonRow {
  TRect First;
  TRect Second;
};
TButtonRow ButtonRow(int width, int height);
