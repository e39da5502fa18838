#pragma once

// The terminal's own line-drawing set (terminfo's alternate character set,
// named by the letters of the VT100's special graphics), for locales whose
// character set has no frames and blocks.
struct TLineDrawing {
  char Letter = 0;  // the VT100 letter to draw in the alternate set; 0: none
  char Plain = 0;   // else an ASCII stand-in for a glyph the set lacks; 0: none
};

// The letters of the solid block and of the checker board, which nearly
// every terminal has and which stands in for a block that one lacks.
inline constexpr char kBlockLetter = '0';
inline constexpr char kCheckerBoardLetter = 'a';

// How to draw c without the locale's help: the letter of its line-drawing
// glyph (double lines as single ones, all shades as the checker board), or a
// plain stand-in, or neither.
TLineDrawing LineDrawingFor(char32_t c);
