#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/read_ahead.h"
#include "platform/viewed_file.h"

// The bytes of the file that the viewer shows, read where they lie. A file
// whose size the system does not tell (as in /proc) is instead copied in
// pieces as it is read, since reading it again may give other bytes; the
// copy is a list of blocks, so it never holds two copies while it grows.
class TTextSource {
 public:
  static constexpr std::size_t kCopyBlock = std::size_t{1} << 20;

  // What a look at the file found.
  enum class TChange { None, Grew, Replaced };

  // Returns 0 or the errno of the failure (see TViewedFile::Open).
  int Open(const std::string& path);
  // The bytes that can be read now.
  uint64_t Size() const { return Copied ? CopiedBytes : KnownSize; }
  bool IsCopy() const { return Copied; }
  // Copies at most one block more; false at the end of the file or on a
  // read error (then error is set).
  bool CopyMore(int& error);
  bool CopyComplete() const { return CopyEnded; }
  std::size_t CopyMemory() const { return Blocks.size() * kCopyBlock; }

  // Up to count bytes from offset on: fewer at the end of what is there or
  // of a block of the copy, none past it. The view lies in scratch or in the
  // copy and lasts until the next call with the same scratch. Bytes read
  // from the file are given only while the file is still the one read
  // before (the rule of Look, on the open file): once a read finds it
  // changed, it gives nothing, and no read after it does either, so that
  // old and new bytes never meet.
  std::string_view Read(uint64_t offset, std::size_t count, std::vector<char>& scratch);
  // The same for reading the file through in order: the piece after it is
  // read meanwhile. The view lasts until the next call.
  std::string_view ReadThrough(uint64_t offset, std::size_t count);
  // A read found the file changed: it is to be read anew.
  bool Changed() const { return FoundChanged; }

  // Looks whether the file grew, shrank or was replaced since it was read,
  // and takes in what was appended. Replaced: another file under the name,
  // a smaller size, other bytes before the old end, the same size with
  // another time of writing, or a read that found it changed.
  TChange Look();
  // Keeps the last bytes read, by which a look tells an appended file from
  // a rewritten one; done once, after the first screen rather than before.
  void NoteLastBytes();

 private:
  bool Clamp(uint64_t offset, std::size_t& count) const;
  std::string_view FromCopy(uint64_t offset, std::size_t count) const;
  std::string_view Checked(const char* bytes, long long n, std::size_t count);
  bool Rewritten(const TFileState& now);
  bool EndAsRead();
  std::string LastBytesBefore(uint64_t end) const;

  TViewedFile File;
  // Declared after the file, so that it ends before the file closes.
  TReadAhead Ahead{File};
  std::string FilePath;
  uint64_t KnownSize = 0;
  bool Copied = false;
  bool CopyEnded = false;
  std::vector<std::unique_ptr<char[]>> Blocks;
  uint64_t CopiedBytes = 0;
  // The file as the last look found it.
  TFileState Seen;
  std::string LastBytes;
  bool HasLastBytes = false;
  // The last look found the file grown.
  bool GrewLastLook = false;
  bool FoundChanged = false;
};

// The last blocks of the source that were drawn from, so that scrolling
// reads the file only where it shows something new.
class TBlockCache {
 public:
  static constexpr std::size_t kBlockSize = std::size_t{64} * 1024;
  static constexpr std::size_t kBlocks = 32;

  // The bytes from offset to the end of its block (or of what is there).
  std::string_view At(TTextSource& source, uint64_t offset);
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
