#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Where a line ends in the bytes: at the first CR or LF, or at their end.
std::size_t LineEndIn(std::string_view bytes);

// A line start the index remembers: its byte position and its line number.
struct TCheckpoint {
  uint64_t Offset = 0;
  uint64_t Line = 0;
};

// Where the lines of a text start, kept sparsely: a checkpoint every 64
// lines, and at the first line start after 64 KiB without one, so that any
// line is found by reading less than 64 KiB from a checkpoint. The text is
// fed in pieces in the order of its bytes. A line ends at CR LF, CR or LF;
// Ctrl-Z ends the text. Costs about a quarter byte per line of a log.
class TLineIndex {
 public:
  static constexpr uint64_t kLinesPerCheckpoint = 64;
  static constexpr uint64_t kBytesPerCheckpoint = uint64_t{64} * 1024;
  static constexpr std::size_t kBytesPerEntry = sizeof(TCheckpoint);

  // At most this many checkpoints are kept: the index then stops at the
  // line that would need one more, as if the text ended there.
  explicit TLineIndex(std::size_t maxCheckpoints = SIZE_MAX) : MaxCheckpoints(maxCheckpoints) {}

  // Takes the bytes that follow those fed so far.
  void Feed(std::string_view bytes);

  // The lines found; a last line without its end counts.
  uint64_t Lines() const { return LineCount; }
  // Where the bytes fed so far end (at a Ctrl-Z: where it stands).
  uint64_t Fed() const { return FedTo; }
  bool TextEnded() const { return CtrlZ; }
  // The limit of checkpoints stopped the index.
  bool Full() const { return IsFull; }
  // The number of characters of the longest kept line.
  int Longest() const;
  // The last checkpoint at or before the line, or before the byte position.
  TCheckpoint BeforeLine(uint64_t line) const;
  TCheckpoint BeforeOffset(uint64_t offset) const;
  // What the checkpoints take in memory.
  std::size_t MemoryUsed() const { return Blocks.size() * kBlockSize * kBytesPerEntry; }

 private:
  static constexpr std::size_t kBlockShift = 12;
  static constexpr std::size_t kBlockSize = std::size_t{1} << kBlockShift;

  bool NeedsBlock() const { return (Count & (kBlockSize - 1)) == 0; }
  // False when the limit of checkpoints keeps the line out.
  bool StartLine(uint64_t offset);
  // The line open since OpenStart ends at end. The piece fed, which begins
  // at base, holds at least its last bytes.
  void EndLine(uint64_t end, std::string_view piece, uint64_t base);
  void NoteLongest(uint64_t end, std::string_view piece, uint64_t base);
  // The starts and ends of lines in the 64 bytes from at on, as masks: a
  // block that needs no checkpoint and holds no line that could be the
  // longest only counts its starts; any other is walked line by line, which
  // is false when the limit of checkpoints stopped the index.
  bool OnlyCounts(uint64_t at, uint64_t count) const;
  void CountBlock(uint64_t at, uint64_t count, uint64_t starts, uint64_t ends,
                  std::string_view piece, uint64_t base);
  bool WalkBlock(uint64_t at, uint64_t starts, uint64_t ends, std::string_view piece,
                 uint64_t base);
  TCheckpoint Last(uint64_t TCheckpoint::*field, uint64_t value) const;
  const TCheckpoint& At(std::size_t i) const {
    return Blocks[i >> kBlockShift][i & (kBlockSize - 1)];
  }

  // Checkpoints in blocks, so that growing never copies them.
  std::vector<std::unique_ptr<TCheckpoint[]>> Blocks;
  std::size_t MaxCheckpoints;
  std::size_t Count = 0;
  TCheckpoint LastOne;
  uint64_t LineCount = 0;
  uint64_t FedTo = 0;
  int LongestChars = 0;
  bool CtrlZ = false;
  bool IsFull = false;
  // The next byte begins a line; a CR ended the last piece.
  bool AtLineStart = true;
  bool AfterCr = false;
  // The line that is open: where it starts, and the first bytes of it that
  // earlier pieces held.
  uint64_t OpenStart = 0;
  std::string OpenHead;
};
