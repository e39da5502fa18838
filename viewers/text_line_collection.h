#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_bytes.h"

// What the viewer keeps of a line: its first 255 characters. A line that is
// valid UTF-8 there reads as UTF-8; any other has one character per byte,
// read in the viewer's code page.
struct TKeptLine {
  std::string_view Bytes;
  bool Utf8 = true;

  int Chars() const;
};
TKeptLine KeepFirstChars(std::string_view line);

// The lines of a text file as the viewer holds them: the file's bytes once,
// and where each line starts. A line ends at CR LF, CR or LF; Ctrl-Z ends the
// text. A line keeps its first 255 characters; nothing is decoded until a
// line is drawn.
class TTextLineCollection {
 public:
  // What the index of one line costs, for the memory budget.
  static constexpr std::size_t kBytesPerLine = sizeof(uint64_t);

  TTextLineCollection() = default;
  // Indexes the bytes; stops where the index would take the bytes and the
  // index together beyond budget.
  TTextLineCollection(TFileBytes bytes, std::size_t budget);

  std::size_t Count() const { return LineCount; }
  // The kept part of line i (at most 255 characters, without its end).
  TKeptLine Line(std::size_t i) const;
  // The number of characters of the longest kept line.
  int Longest() const { return LongestChars; }
  // False when the file or the budget ended the text before its end.
  bool Complete() const { return !Incomplete; }

 private:
  static constexpr std::size_t kBlockShift = 16;
  static constexpr std::size_t kBlockSize = std::size_t{1} << kBlockShift;
  using TBlock = std::unique_ptr<uint64_t[]>;

  void Index(std::size_t textEnd, std::size_t maxLines);
  void PushStart(uint64_t start);
  uint64_t Start(std::size_t i) const;
  void NoteLength(std::size_t begin, std::size_t end);

  TFileBytes Bytes;
  // Line starts in blocks, so that growing never copies them; one more entry
  // than lines: where the text after the last line begins.
  std::vector<TBlock> Starts;
  std::size_t Entries = 0;
  std::size_t LineCount = 0;
  int LongestChars = 0;
  bool Incomplete = false;
};

// Reads and indexes the file at path within budget bytes for its bytes and
// its index together. Returns 0 or the errno of the failure (a directory, a
// FIFO or a device fails at once).
int LoadTextFile(const std::string& path, std::size_t budget, TTextLineCollection& out);
