#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// A regular file opened for reading only, read in blocks at byte positions.
// Nothing is ever written through it.
class TBlockFile {
 public:
  TBlockFile() = default;
  ~TBlockFile();
  TBlockFile(const TBlockFile&) = delete;
  TBlockFile& operator=(const TBlockFile&) = delete;

  // Returns 0 or the errno of the failure. Only regular files open: a pipe or
  // a device could block or never end (EINVAL), a directory gives EISDIR.
  int Open(const std::string& path);
  void Close();
  bool IsOpen() const { return Fd >= 0; }

  // The file's size when it was opened.
  uint64_t Size() const { return FileSize; }
  // Reads up to count bytes at offset into buffer. Returns the number of bytes
  // read (fewer at the end of the file), or -1 with errno set.
  long long ReadAt(uint64_t offset, void* buffer, std::size_t count) const;

 private:
  int Fd = -1;
  uint64_t FileSize = 0;
};
