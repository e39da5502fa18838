#pragma once

#include <string>

#include "framework/drivers/headless_driver.h"

// The trimmed rows of a text area on the screen, joined by blanks: the text
// of a message box whatever lines it was broken into.
inline std::string Joined(const THeadlessDriver& d, int x1, int y1, int x2, int y2) {
  std::string out;
  for (int y = y1; y < y2; ++y) {
    std::string row = d.Text(TRect(x1, y, x2, y + 1));
    const auto first = row.find_first_not_of(' ');
    if (first == std::string::npos) continue;
    row = row.substr(first, row.find_last_not_of(' ') - first + 1);
    out += (out.empty() ? "" : " ") + row;
  }
  return out;
}
