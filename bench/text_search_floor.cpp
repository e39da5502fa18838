// The floor for a search through a text file: memmem over the mapped file.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>

// Maps the whole file and times a single exact, case-sensitive memmem pass over it. The clock
// starts after mapping, but pages not yet loaded are faulted in during the search. The rate
// divides by the full size, so it holds only when the text is absent or near the end.
int main(int argc, char** argv) {
  if (argc != 3) return 1;
  const int fd = open(argv[1], O_RDONLY);
  struct stat st {};
  if (fd < 0 || fstat(fd, &st) != 0) return 1;
  const auto size = static_cast<std::size_t>(st.st_size);
  void* map = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
  if (map == MAP_FAILED) return 1;
  const auto start = std::chrono::steady_clock::now();
  const void* hit = memmem(map, size, argv[2], std::strlen(argv[2]));
  const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%s, %.3f s, %.2f GB/s\n", hit != nullptr ? "found" : "not found", s,
              static_cast<double>(size) / s / 1e9);
  munmap(map, size);
  close(fd);
  return 0;
}
