#pragma once

#include <cstddef>
#include <string>

// Memory for a big buffer, taken from the system in large pages where it
// offers them, which makes filling it several times faster.
class TByteBuffer {
 public:
  TByteBuffer() = default;
  // Empty when the memory is not there.
  explicit TByteBuffer(std::size_t capacity);
  ~TByteBuffer();
  TByteBuffer(TByteBuffer&& other) noexcept;
  TByteBuffer& operator=(TByteBuffer&& other) noexcept;
  TByteBuffer(const TByteBuffer&) = delete;
  TByteBuffer& operator=(const TByteBuffer&) = delete;

  char* get() const { return Data; }
  std::size_t Capacity() const { return Size; }
  bool Empty() const { return Data == nullptr; }

 private:
  char* Data = nullptr;
  std::size_t Size = 0;
};

// The bytes of a regular file, read at once into one buffer, so that the
// file may change or vanish afterwards without touching what was read.
struct TFileBytes {
  TByteBuffer Data;
  std::size_t Size = 0;
  // True when the file held more than the reader was allowed to take.
  bool Cut = false;
};

// Reads at most maxBytes of the regular file at path. Returns 0 or an errno:
// a directory gives EISDIR, a FIFO, a device or a socket ENODEV; none of them
// is ever waited on. The bytes are those the file held when it was opened;
// a file that shrinks meanwhile gives what it still has.
int ReadFileBytes(const std::string& path, std::size_t maxBytes, TFileBytes& out);
