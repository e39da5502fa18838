#include "viewers/line_cursor.h"

#include <algorithm>
#include <cstring>

#include "viewers/kept_line.h"
#include "viewers/line_index.h"
#include "viewers/text_line_collection.h"

namespace {

constexpr char kCr = '\r';
constexpr char kLf = '\n';

}  // namespace

bool TLineCursor::Fill(uint64_t from) {
  const uint64_t end = Lines.IndexedBytes();
  if (from >= end) return false;
  Piece = Lines.ReadBytes(
      from, static_cast<std::size_t>(std::min<uint64_t>(kPieceBytes, end - from)), Scratch);
  PieceStart = from;
  return !Piece.empty();
}

std::string_view TLineCursor::Ahead() {
  const bool inPiece = NextOffset >= PieceStart && NextOffset < PieceStart + Piece.size();
  if (!inPiece && !Fill(NextOffset)) return {};
  return Piece.substr(static_cast<std::size_t>(NextOffset - PieceStart));
}

bool TLineCursor::Next(std::string_view& head, uint64_t& line) {
  if (NextLine >= Lines.Count()) return false;
  // The last line found may go on in what is not indexed yet.
  if (NextLine + 1 == Lines.Count() && Lines.Indexing()) return false;
  const uint64_t end = Lines.IndexedBytes();
  // The line must lie in the piece with its end and the byte after a CR.
  const bool inPiece = NextOffset >= PieceStart && NextOffset < PieceStart + Piece.size();
  if (!inPiece && !Fill(NextOffset)) return false;
  std::string_view rest = Piece.substr(static_cast<std::size_t>(NextOffset - PieceStart));
  std::size_t stop = LineEndIn(rest);
  bool pieceEnded = PieceStart + Piece.size() < end;
  if (stop + 1 >= rest.size() && pieceEnded && NextOffset > PieceStart) {
    if (!Fill(NextOffset)) return false;
    rest = Piece;
    stop = LineEndIn(rest);
    pieceEnded = PieceStart + Piece.size() < end;
  }
  line = NextLine++;
  if (stop + 1 < rest.size() || (stop < rest.size() && !pieceEnded)) {
    head = rest.substr(0, std::min(stop, kKeptBytes));
    NextOffset += stop + 1;
    if (rest[stop] == kCr && stop + 1 < rest.size() && rest[stop + 1] == kLf) ++NextOffset;
    return true;
  }
  // A line longer than a piece: its first bytes, and the rest skipped.
  head = rest.substr(0, std::min(rest.size(), kKeptBytes));
  NextOffset = Lines.WalkLine(NextOffset, end, nullptr);
  return true;
}
