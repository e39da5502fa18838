#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/viewed_file.h"

// The bytes of the file that the viewer shows, read where they lie. A file
// whose size the system does not tell (as in /proc) is instead copied in
// pieces as it is read, since reading it again may give other bytes; the
// copy is a list of blocks, so it never holds two copies while it grows.
class TTextSource {
 public:
  static constexpr std::size_t kCopyBlock = std::size_t{1} << 20;

  // Returns 0 or the errno of the failure (see TViewedFile::Open).
  int Open(const std::string& path);
  // The bytes that can be read now.
  uint64_t Size() const { return Copied ? CopiedBytes : KnownSize; }
  // The file was larger when last looked at.
  void Grow(uint64_t size) { KnownSize = size; }
  bool IsCopy() const { return Copied; }
  // Copies at most one block more; false at the end of the file or on a
  // read error (then error is set).
  bool CopyMore(int& error);
  bool CopyComplete() const { return CopyEnded; }
  std::size_t CopyMemory() const { return Blocks.size() * kCopyBlock; }

  // Up to count bytes from offset on: fewer at the end of what is there or
  // of a block of the copy, none past it. The view lies in scratch or in the
  // copy and lasts until the next call with the same scratch.
  std::string_view Read(uint64_t offset, std::size_t count, std::vector<char>& scratch) const;

  // The open file as it is now, and the file the path names now.
  bool State(TFileState& out) const { return File.State(out); }
  const TFileState& OpenedState() const { return File.OpenedState(); }
  const std::string& Path() const { return FilePath; }

 private:
  TViewedFile File;
  std::string FilePath;
  uint64_t KnownSize = 0;
  bool Copied = false;
  bool CopyEnded = false;
  std::vector<std::unique_ptr<char[]>> Blocks;
  uint64_t CopiedBytes = 0;
};

// The last blocks of the source that were drawn from, so that scrolling
// reads the file only where it shows something new.
class TBlockCache {
 public:
  static constexpr std::size_t kBlockSize = std::size_t{64} * 1024;
  static constexpr std::size_t kBlocks = 32;

  // The bytes from offset to the end of its block (or of what is there).
  std::string_view At(const TTextSource& source, uint64_t offset);
  void Clear() { Entries.clear(); }

 private:
  struct TEntry {
    uint64_t Start = 0;
    uint64_t LastUse = 0;
    std::vector<char> Data;
    std::string_view Bytes;
  };
  std::vector<TEntry> Entries;
  uint64_t Uses = 0;
};
