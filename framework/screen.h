#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/geometry.h"

// What the cell after a character two cells wide holds: the right half of
// that character, no character of its own (beyond every Unicode value).
inline constexpr char32_t kRightHalf = 0x110000;

// One cell of the screen: a character and a PC colour attribute
// (background * 16 + foreground).
struct TCell {
  char32_t Ch = U' ';
  uint8_t Attr = 0x07;

  friend bool operator==(const TCell&, const TCell&) = default;
};

// Two attributes: the normal one and the one for highlighted (~marked~) text.
struct TAttrPair {
  uint8_t Normal = 0x07;
  uint8_t Highlight = 0x07;
};

// The grid of cells that the views draw into and that a driver shows.
class TScreenBuffer {
 public:
  TScreenBuffer() = default;
  TScreenBuffer(int width, int height) { Resize(width, height); }

  void Resize(int width, int height);
  int Width() const { return Width_; }
  int Height() const { return Height_; }
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < Width_ && y < Height_; }

  TCell& At(int x, int y) { return Cells[static_cast<std::size_t>(y * Width_ + x)]; }
  const TCell& At(int x, int y) const { return Cells[static_cast<std::size_t>(y * Width_ + x)]; }
  void Fill(TCell cell);

  // The characters of row y (or of a rectangle's rows, joined by '\n') as
  // UTF-8, for tests and diagnostics; a right half adds nothing.
  std::string RowText(int y) const;
  std::string Text(const TRect& r) const;

 private:
  int Width_ = 0;
  int Height_ = 0;
  std::vector<TCell> Cells;
};

// A row of cells that a view composes before it writes it out.
class TDrawBuffer {
 public:
  // Fills count cells from indent with ch (0 keeps the character) in attr
  // (0 keeps the attribute).
  void MoveChar(int indent, char32_t ch, uint8_t attr, int count);
  // Writes a UTF-8 text; returns the number of cells written.
  int MoveStr(int indent, std::string_view str, uint8_t attr);
  // Writes a text in which '~' switches between the pair's two attributes;
  // returns the number of cells written.
  int MoveCStr(int indent, std::string_view str, TAttrPair attrs);
  void PutAttribute(int indent, uint8_t attr);
  void PutChar(int indent, char32_t ch);
  // A character two cells wide: ch at indent, its right half after it.
  void PutWide(int indent, char32_t ch);

  const TCell& operator[](int i) const;
  int Length() const { return static_cast<int>(Cells.size()); }

 private:
  TCell& Cell(int i);
  std::vector<TCell> Cells;
};

// Text length in cells of a text in which '~' marks the hot letter.
int CStrLen(std::string_view str);
