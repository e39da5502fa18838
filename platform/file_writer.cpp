/*
 * Creates or truncates a file and writes all the bytes, continuing after partial writes and
 * interruptions. The target is emptied on opening, so a later error leaves it incomplete.
 */
#include "platform/file_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace {

constexpr mode_t kNewFileMode = 0666;  // narrowed by the umask

int WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

}  // namespace

int WriteWholeFile(const std::string& path, std::string_view bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kNewFileMode);
  if (fd < 0) return errno;
  int error = WriteAll(fd, bytes);
  // close can report a write error that came late; an earlier error takes precedence.
  if (::close(fd) != 0 && error == 0) error = errno;
  return error;
}
