#pragma once

#include <cstdint>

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
