/*
 * Loads a regular file into memory mapped for it, up to a limit the caller sets. The file is
 * opened first and then examined through its descriptor, so the checks and the reading concern the
 * same file. A reported size leads to one buffer of fixed length, a size of zero to a buffer that
 * grows. Both ways share one read loop and hand over the data only once reading has succeeded.
 */
#include "platform/file_bytes.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace {

// Regular files that report no size (as in /proc) are read in steps.
constexpr std::size_t kUnknownSizeStep = std::size_t{64} * 1024;

// Closes the descriptor on each early return of ReadFileBytes; the errno returned there is taken
// before the destructor runs.
class TFd {
 public:
  explicit TFd(int fd) : Fd(fd) {}
  ~TFd() {
    if (Fd >= 0) ::close(Fd);
  }
  TFd(const TFd&) = delete;
  TFd& operator=(const TFd&) = delete;
  int Get() const { return Fd; }

 private:
  int Fd;
};

// Reads into buffer[done, want); returns the new fill or -1 with errno set.
long long ReadInto(int fd, char* buffer, std::size_t done, std::size_t want) {
  // read may deliver less than asked, so a single short read proves nothing; a result below want
  // means that the end of the file was reached.
  while (done < want) {
    const ssize_t n = ::read(fd, buffer + done, want - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  return static_cast<long long>(done);
}

// A file whose size is not known beforehand: grows the buffer as it fills.
int ReadGrowing(int fd, std::size_t maxBytes, TFileBytes& out) {
  std::size_t capacity = 0;
  std::size_t done = 0;
  TByteBuffer data;
  for (;;) {
    // True at the start, when both are 0, and whenever the buffer is full. Capacities run 64 KiB,
    // 128 KiB, 256 KiB, with the last one trimmed to maxBytes.
    if (done == capacity) {
      if (capacity >= maxBytes) {
        char probe = 0;
        // At the limit one more byte is tried, outside the buffer, to learn whether the file goes
        // on. It is dropped, and a failed read counts as not cut.
        out.Cut = ::read(fd, &probe, 1) > 0;
        break;
      }
      const std::size_t next = std::min(maxBytes, std::max(kUnknownSizeStep, capacity * 2));
      TByteBuffer bigger(next);
      if (bigger.Empty()) return ENOMEM;
      if (done > 0) std::memcpy(bigger.get(), data.get(), done);
      data = std::move(bigger);
      capacity = next;
    }
    const long long got = ReadInto(fd, data.get(), done, capacity);
    if (got < 0) return errno;
    // There was room but nothing came: the end of the file.
    if (static_cast<std::size_t>(got) == done) break;
    done = static_cast<std::size_t>(got);
  }
  out.Data = std::move(data);
  out.Size = done;
  return 0;
}

}  // namespace

TByteBuffer::TByteBuffer(std::size_t capacity) {
  if (capacity == 0) return;
  void* p = ::mmap(nullptr, capacity, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) return;
  ::madvise(p, capacity, MADV_HUGEPAGE);
  Data = static_cast<char*>(p);
  Size = capacity;
}

TByteBuffer::~TByteBuffer() {
  // munmap needs the mapped length, so Size must stay the capacity and move together with Data.
  if (Data != nullptr) ::munmap(Data, Size);
}

TByteBuffer::TByteBuffer(TByteBuffer&& other) noexcept
    : Data(std::exchange(other.Data, nullptr)), Size(std::exchange(other.Size, 0)) {}

TByteBuffer& TByteBuffer::operator=(TByteBuffer&& other) noexcept {
  if (this != &other) {
    if (Data != nullptr) ::munmap(Data, Size);
    Data = std::exchange(other.Data, nullptr);
    Size = std::exchange(other.Size, 0);
  }
  return *this;
}

int ReadFileBytes(const std::string& path, std::size_t maxBytes, TFileBytes& out) {
  out = TFileBytes{};
  // O_NONBLOCK: opening a FIFO without a writer must not wait for one.
  const TFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (fd.Get() < 0) return errno;
  struct stat st {};
  if (::fstat(fd.Get(), &st) != 0) return errno;
  if (S_ISDIR(st.st_mode)) return EISDIR;
  if (!S_ISREG(st.st_mode)) return ENODEV;
  const int flags = ::fcntl(fd.Get(), F_GETFL);
  // The flag was needed for opening only; ReadInto retries after EINTR but would treat EAGAIN as a
  // failure.
  if (flags >= 0) ::fcntl(fd.Get(), F_SETFL, flags & ~O_NONBLOCK);

  const auto size = static_cast<std::size_t>(std::max<off_t>(0, st.st_size));
  if (size == 0) return ReadGrowing(fd.Get(), maxBytes, out);
  // What the file held when it was opened; what is added later is not read.
  const std::size_t want = std::min(size, maxBytes);
  TByteBuffer data(want);
  if (data.Empty()) return ENOMEM;
  const long long got = ReadInto(fd.Get(), data.get(), 0, want);
  if (got < 0) return errno;
  out.Data = std::move(data);
  out.Size = static_cast<std::size_t>(got);
  // With size 100 and maxBytes 60, a full read of 60 sets Cut. If the file has shrunk to 40 bytes
  // meanwhile, nothing was held back and Cut stays false.
  out.Cut = want < size && out.Size == want;
  return 0;
}
