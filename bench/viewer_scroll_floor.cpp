// The floor for viewer_scroll: the same bytes read with pread in the
// viewer's block size ("uncached", once through the file) or held in memory
// ("cached", the first MiB again and again), each line found with memchr and
// its first 78 bytes copied as a row of the screen; prints the screens of
// 21 rows a second.
//
// usage: viewer_scroll_floor FILE uncached|cached
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kBlock = std::size_t{64} * 1024;
constexpr std::size_t kCachedBytes = std::size_t{1} << 20;
constexpr int kCachedPasses = 50;
constexpr std::size_t kRow = 78;
constexpr double kScreenRows = 21;

// Copies the first bytes of each whole line in bytes into row; returns
// where the last whole line ends.
std::size_t Rows(const char* bytes, std::size_t size, char* row, std::size_t& lines) {
  std::size_t at = 0;
  while (at < size) {
    const void* hit = std::memchr(bytes + at, '\n', size - at);
    if (hit == nullptr) break;
    const auto end = static_cast<std::size_t>(static_cast<const char*>(hit) - bytes);
    std::memcpy(row, bytes + at, std::min(kRow, end - at));
    ++lines;
    at = end + 1;
  }
  return at;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 1;
  const bool cached = std::string(argv[2]) == "cached";
  const int fd = open(argv[1], O_RDONLY);
  if (fd < 0) return 1;
  std::vector<char> buffer(cached ? kCachedBytes : 2 * kBlock);
  char row[kRow];
  std::size_t lines = 0;
  const auto start = std::chrono::steady_clock::now();
  if (cached) {
    const ssize_t n = pread(fd, buffer.data(), buffer.size(), 0);
    if (n <= 0) return 1;
    for (int pass = 0; pass < kCachedPasses; ++pass)
      Rows(buffer.data(), static_cast<std::size_t>(n), row, lines);
  } else {
    // A line cut by the block's end moves to the front for the next block.
    std::size_t kept = 0;
    off_t at = 0;
    for (;;) {
      const ssize_t n = pread(fd, buffer.data() + kept, kBlock, at);
      if (n <= 0) break;
      at += n;
      const std::size_t have = kept + static_cast<std::size_t>(n);
      const std::size_t used = Rows(buffer.data(), have, row, lines);
      kept = have - used;
      std::memmove(buffer.data(), buffer.data() + used, kept);
    }
  }
  const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  close(fd);
  std::printf("%zu lines, %.3f s, %.0f screens/s (row %c)\n", lines, s,
              static_cast<double>(lines) / kScreenRows / s, row[0]);
  return 0;
}
