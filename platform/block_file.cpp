/*
 * Holds at most one descriptor, kept only once the file proves regular; ReadAt uses pread, so
 * reads share no file position.
 */
#include "platform/block_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

TBlockFile::~TBlockFile() { Close(); }

int TBlockFile::Open(const std::string& path) {
  Close();
  // O_NONBLOCK keeps a named pipe from blocking the open; it is refused below.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return errno;
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    // Saved first, because close may overwrite errno.
    const int error = errno;
    ::close(fd);
    return error;
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    return S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
  }
  // Reached only on success: after a failure the object stays closed, as Close ran first.
  Fd = fd;
  FileSize = static_cast<uint64_t>(st.st_size);
  return 0;
}

void TBlockFile::Close() {
  if (Fd >= 0) ::close(Fd);
  Fd = -1;
  FileSize = 0;
}

long long TBlockFile::ReadAt(uint64_t offset, void* buffer, std::size_t count) const {
  if (Fd < 0) {
    errno = EBADF;
    return -1;
  }
  auto* out = static_cast<char*>(buffer);
  std::size_t done = 0;
  while (done < count) {
    // After 60 of 100 bytes, the next round asks for 40 at offset + 60.
    const ssize_t n = ::pread(Fd, out + done, count - done, static_cast<off_t>(offset + done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  return static_cast<long long>(done);
}
