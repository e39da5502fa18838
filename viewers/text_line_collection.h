#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "viewers/kept_line.h"
#include "viewers/line_index.h"
#include "viewers/text_source.h"

// The lines of a text file as the viewer reads them: the file stays where it
// lies, an index of line starts is built in bounded steps, and the lines in
// view are read through a small cache. A line ends at CR LF, CR or LF; Ctrl-Z
// ends the text; a line keeps its first 255 characters. Nothing is decoded
// until a line is drawn.
class TTextLineCollection {
 public:
  // How many bytes one step indexes.
  static constexpr std::size_t kStepBytes = std::size_t{1} << 20;

  TTextLineCollection() = default;
  TTextLineCollection(const TTextLineCollection&) = delete;
  TTextLineCollection& operator=(const TTextLineCollection&) = delete;

  // Opens the file and indexes its first block (at most one step). The budget bounds what grows
  // with the file: the index, and the copy of a file without a size.
  // Returns 0 or the errno of the failure (a directory, a FIFO or a device
  // fails at once).
  int Open(const std::string& path, std::size_t budget, std::size_t stepBytes = kStepBytes);
  // Indexes the next step; false when nothing is left to index now.
  bool Step();
  // Indexes to the end (or the budget).
  void IndexAll();
  bool Indexing() const;

  uint64_t Count() const { return Index.Lines(); }
  // The lines found up to their ends: while indexing, the last line found
  // may go on beyond what is indexed.
  uint64_t WholeLines() const;
  // The kept part of line i (at most 255 characters, without its end).
  TKeptLine Line(uint64_t i);
  // The number of characters of the longest kept line.
  int Longest() const { return Index.Longest(); }
  // False while indexing, and when the budget ended the text before its end.
  bool Complete() const { return !Indexing() && !Cut(); }
  bool Cut() const { return Index.Full() || CopyCut; }
  // How far indexing has come, 0 to 100.
  int Percent() const;

  // The last checkpoint of the index at or before a byte position.
  TCheckpoint CheckpointBefore(uint64_t offset) const { return Index.BeforeOffset(offset); }
  // Where line i starts.
  uint64_t LineStart(uint64_t i);
  // The line that starts at a byte position the index has passed.
  uint64_t LineAt(uint64_t offset);
  // Where the line at offset ends and the next begins (at most limit);
  // head, if given, receives its first bytes.
  uint64_t WalkLine(uint64_t offset, uint64_t limit, std::string* head);
  // The starts of the last lines before the end of what is there, found by
  // reading backwards: at least rows of them where the last 8 MiB hold
  // them. end receives where the text ends.
  std::vector<uint64_t> LastLineStarts(std::size_t rows, uint64_t& end);
  uint64_t IndexedBytes() const { return Index.Fed(); }
  // Up to count bytes of the file from offset on (see TTextSource::Read).
  std::string_view ReadBytes(uint64_t offset, std::size_t count, std::vector<char>& scratch) {
    return Source.Read(offset, count, scratch);
  }

  using TChange = TTextSource::TChange;
  // Looks whether the file grew, shrank or was replaced since it was read
  // (see TTextSource::Look).
  TChange Look();
  // A read found the file changed: nothing more is read or indexed, and
  // lines not read before come out empty, until the file is read anew.
  bool Changed() const { return Source.Changed(); }

  // The file was copied in (it tells no size): it cannot change under the
  // viewer.
  bool IsCopy() const { return Source.IsCopy(); }

 private:
  void IndexFirstBlock();
  void Feed(std::string_view bytes);

  TTextSource Source;
  TLineIndex Index;
  TBlockCache Cache;
  std::vector<char> Scratch;
  std::size_t Budget = 0;
  std::size_t StepBytes = kStepBytes;
  bool CopyCut = false;
  // The bytes indexed so far end with a line end.
  bool FedLineEnd = false;
  // A read failed: nothing more is indexed until a look finds the file grown.
  bool Stalled = false;
};
