/*
 * Opens regular files and reads them through one descriptor, which Open sets and Close resets to
 * -1. Open closes the previous file first, so a failed Open leaves nothing open. ReadAt passes its
 * own offset and leaves the file position alone; Read moves that position.
 */
#include "platform/viewed_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

TFileState StateOf(const struct stat& st) {
  TFileState s;
  s.Device = static_cast<uint64_t>(st.st_dev);
  s.Inode = static_cast<uint64_t>(st.st_ino);
  // A negative size would wrap to a huge unsigned number, so it becomes 0.
  s.Size = st.st_size > 0 ? static_cast<uint64_t>(st.st_size) : 0;
  // 2 s and 5 ns give 2000000005.
  s.ModifiedNs = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  return s;
}

}  // namespace

TViewedFile::~TViewedFile() { Close(); }

int TViewedFile::Open(const std::string& path) {
  Close();
  // O_NONBLOCK: opening a FIFO without a writer must not wait for one.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return errno;
  struct stat st {};
  int error = 0;
  if (::fstat(fd, &st) != 0)
    error = errno;
  else if (S_ISDIR(st.st_mode))
    error = EISDIR;
  else if (!S_ISREG(st.st_mode))
    error = ENODEV;
  // The error was saved before this close, which may change errno itself.
  if (error != 0) {
    ::close(fd);
    return error;
  }
  // Only the open needed O_NONBLOCK; the other status flags are kept.
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  Fd = fd;
  Opened = StateOf(st);
  return 0;
}

void TViewedFile::Close() {
  if (Fd >= 0) ::close(Fd);
  Fd = -1;
}

long long TViewedFile::ReadAt(uint64_t offset, char* buffer, std::size_t count) const {
  std::size_t done = 0;
  while (done < count) {
    // One call may deliver less than asked: of 10 bytes, 4 may come first, then the loop asks for
    // 6 at offset + 4.
    const ssize_t n = ::pread(Fd, buffer + done, count - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  return static_cast<long long>(done);
}

long long TViewedFile::Read(char* buffer, std::size_t count) const {
  for (;;) {
    const ssize_t n = ::read(Fd, buffer, count);
    if (n < 0 && errno == EINTR) continue;
    return n;
  }
}

bool TViewedFile::State(TFileState& out) const {
  struct stat st {};
  if (Fd < 0 || ::fstat(Fd, &st) != 0) return false;
  out = StateOf(st);
  return true;
}

bool TViewedFile::PathState(const std::string& path, TFileState& out) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return false;
  out = StateOf(st);
  return true;
}
