#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "framework/screen.h"

// How one PC colour attribute (background * 16 + foreground, PC colour
// numbers) looks on a terminal: curses colour numbers and the attributes
// that stand in for what the terminal lacks.
struct TTerminalLook {
  int Fg = 7;  // curses colour numbers; unused without colours
  int Bg = 0;
  bool Bold = false;
  bool Dim = false;
  bool Reverse = false;

  friend bool operator==(const TTerminalLook&, const TTerminalLook&) = default;
};

// colours: the terminal's number of colours (0 or 1 for none, 8, 16, 256...).
// Backgrounds are 0 to 7: a blink bit (background 8 to 15) is ignored.
TTerminalLook MapAttribute(uint8_t attr, int colours);

// The character to send for a cell: control characters (C0, DEL, C1),
// what is no character, and characters the terminal would not draw exactly
// one cell wide become '?', so that nothing shifts a row or reaches the
// terminal as a control code. Uses the locale's character widths.
char32_t TerminalChar(char32_t c);

// What stands in for c in the locale's set (one or more characters); next
// is the character after it.
using TReplacer = std::function<std::u32string(char32_t c, char32_t next)>;

// A row as a locale whose set lacks some of its characters shows it: each
// character becomes what stands in for it, and the row keeps its width and
// its columns. Fields end at frame, line, block, shape and arrow characters
// and where the colour changes; a longer stand-in ("ss" for "ß") takes
// blanks from the runs of two or more blanks that follow it in its field,
// and what still does not fit is cut at the field's end, never shifted
// into the next one. The right half of a wide character counts as a blank.
std::vector<TCell> LaidOutRow(const TCell* row, int width, const TReplacer& replace);
