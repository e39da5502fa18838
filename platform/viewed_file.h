#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// What identifies a file's content from outside: which file it is, how long
// it is and when it was last written.
struct TFileState {
  uint64_t Device = 0;
  uint64_t Inode = 0;
  uint64_t Size = 0;
  int64_t ModifiedNs = 0;

  bool SameFile(const TFileState& other) const {
    return Device == other.Device && Inode == other.Inode;
  }
};

// A regular file opened for reading, read where its bytes lie (pread), never
// mapped: a file that shrinks under the reader gives fewer bytes instead of
// a fault. It stays open, so that it can be watched while it is shown.
class TViewedFile {
 public:
  TViewedFile() = default;
  ~TViewedFile();
  TViewedFile(const TViewedFile&) = delete;
  TViewedFile& operator=(const TViewedFile&) = delete;

  // Returns 0 or an errno: a directory gives EISDIR, a FIFO, a device or a
  // socket ENODEV; none of them is ever waited on.
  int Open(const std::string& path);
  void Close();
  bool IsOpen() const { return Fd >= 0; }

  // Reads count bytes at offset, fewer only at the end of the file; returns
  // the number read or -1 with errno set.
  long long ReadAt(uint64_t offset, char* buffer, std::size_t count) const;
  // Reads on from where the last Read ended, for files whose size the
  // system does not tell (as in /proc); the same results as ReadAt.
  long long Read(char* buffer, std::size_t count) const;

  // The open file as it is now; false when it cannot be asked.
  bool State(TFileState& out) const;
  // The file as it was when it was opened.
  const TFileState& OpenedState() const { return Opened; }
  // The file that the path names now, which after a rename is another one.
  static bool PathState(const std::string& path, TFileState& out);

 private:
  int Fd = -1;
  TFileState Opened;
};
