#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>

#include "platform/viewed_file.h"

// Reads a file through from start to end one piece ahead of its reader. Copying
// the page cache into a buffer takes longer than scanning the bytes, so a
// worker thread reads the next piece while the caller works on the one before;
// at most one piece is ahead. The worker blocks every signal, so that they all
// reach the main thread's handlers. It is stopped and joined by Stop and by the
// destructor; the file must outlive it.
class TReadAhead {
 public:
  explicit TReadAhead(const TViewedFile& file) : File(file) {}
  ~TReadAhead() { Stop(); }
  TReadAhead(const TReadAhead&) = delete;
  TReadAhead& operator=(const TReadAhead&) = delete;

  // count bytes at offset as TViewedFile::ReadAt gives them (the number read,
  // or -1 with errno set); bytes points to them until the next call. Then the
  // piece after them, as long and ending at limit at the latest, is read.
  long long Read(uint64_t offset, std::size_t count, uint64_t limit, const char*& bytes);
  // Ends the worker and forgets what it read.
  void Stop();

 private:
  // A piece asked of the worker and what its read gave.
  struct TPiece {
    uint64_t Offset = 0;
    std::size_t Count = 0;
    long long Got = 0;
    int Error = 0;
  };

  void MakeRoom(std::size_t count);
  bool StartWorker();
  void Work(const std::stop_token& stop);

  const TViewedFile& File;
  std::mutex Mutex;
  std::condition_variable_any Changed;
  TPiece Ahead;
  // The two buffers are the halves of one block in large pages: the kernel's
  // copy into them is what a read costs, and it runs faster there.
  std::unique_ptr<char[]> Buffers;
  std::size_t Half = 0;
  // The worker reads into Back; Front holds the piece last given out.
  char* Front = nullptr;
  char* Back = nullptr;
  bool Asked = false;
  bool Done = false;
  bool CannotStart = false;
  std::jthread Worker;
};
