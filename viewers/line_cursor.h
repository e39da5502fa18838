#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

class TTextLineCollection;

// Reads indexed lines one after another from a line start on, a large piece
// of the file at a time, for work that goes through many lines (a search).
class TLineCursor {
 public:
  static constexpr std::size_t kPieceBytes = std::size_t{1} << 20;

  TLineCursor(TTextLineCollection& lines, uint64_t line, uint64_t offset)
      : Lines(lines), NextLine(line), NextOffset(offset) {}

  // The next line's first bytes (at most those 255 characters can take,
  // without its end), valid until the next call; false past the lines that
  // are indexed, and at the last one while indexing goes on.
  bool Next(std::string_view& head, uint64_t& line);
  // Where the next line starts.
  uint64_t Offset() const { return NextOffset; }
  // The bytes of the piece in hand from the next line on; empty at the end.
  std::string_view Ahead();
  // Goes on from a line start further on (a checkpoint of the index).
  void SkipTo(uint64_t line, uint64_t offset) {
    NextLine = line;
    NextOffset = offset;
  }

 private:
  bool Fill(uint64_t from);

  TTextLineCollection& Lines;
  uint64_t NextLine;
  uint64_t NextOffset;
  std::vector<char> Scratch;
  std::string_view Piece;
  uint64_t PieceStart = 0;
};
