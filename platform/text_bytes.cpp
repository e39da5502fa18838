#include "platform/text_bytes.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace {

constexpr char kCtrlZ = '\x1a';
constexpr std::size_t kChunk = std::size_t{64} * 1024;

// A large buffer is faulted in page by page as the text is read into it,
// which costs more than reading the text. Where the system offers it, large
// pages for the buffer's interior make that a few faults.
void AdviseLargePages(std::string& text) {
#ifdef MADV_HUGEPAGE
  constexpr std::size_t kLargePage = std::size_t{2} * 1024 * 1024;
  const auto address = reinterpret_cast<std::uintptr_t>(text.data());
  const std::size_t skip = (kLargePage - address % kLargePage) % kLargePage;
  if (text.capacity() < skip + kLargePage) return;
  const std::size_t length = (text.capacity() - skip) / kLargePage * kLargePage;
  ::madvise(text.data() + skip, length, MADV_HUGEPAGE);
#else
  (void)text;
#endif
}

// Reads from fd into text until the end, a Ctrl-Z or one byte beyond maxBytes;
// returns 0 or the errno.
int ReadAll(int fd, std::size_t maxBytes, std::string& text) {
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
    text.reserve(std::min(static_cast<std::size_t>(st.st_size), maxBytes) + 1);
  AdviseLargePages(text);
  for (;;) {
    const std::size_t used = text.size();
    // Chunks small enough to stay in the cache while they are searched for
    // a Ctrl-Z; a file of known size fits the reserved room, and only a text
    // that outgrows it (a pipe, a growing file) makes the buffer grow.
    const std::size_t room = text.capacity() > used ? text.capacity() - used : kChunk;
    const std::size_t want = std::min({room, kChunk, maxBytes + 1 - used});
    text.resize(used + want);
    const ssize_t n = ::read(fd, text.data() + used, want);
    if (n < 0 && errno == EINTR) {
      text.resize(used);
      continue;
    }
    if (n <= 0) {
      text.resize(used);
      return n < 0 ? errno : 0;
    }
    text.resize(used + static_cast<std::size_t>(n));
    const auto* stop = static_cast<const char*>(
        std::memchr(text.data() + used, kCtrlZ, static_cast<std::size_t>(n)));
    if (stop != nullptr) {
      text.resize(static_cast<std::size_t>(stop - text.data()));
      return 0;
    }
    if (text.size() > maxBytes) return EFBIG;
  }
}

}  // namespace

TTextBytes ReadTextBytes(const std::string& path, std::size_t maxBytes) {
  TTextBytes result;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    result.OpenError = errno;
    return result;
  }
  result.ReadError = ReadAll(fd, maxBytes, result.Bytes);
  ::close(fd);
  if (result.ReadError != 0) result.Bytes.clear();
  return result;
}
