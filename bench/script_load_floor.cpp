// The floor for the loader: reads the lines of a file with getline into one
// reused string and splits each at its first '=' with memchr into views of
// key and value, allocating nothing per line.

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <string_view>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: script_load_floor script\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::string line;
  long lines = 0;
  unsigned long bytes = 0;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    const std::string_view all(line);
    const auto* equals = static_cast<const char*>(std::memchr(all.data(), '=', all.size()));
    const std::size_t split = equals != nullptr ? static_cast<std::size_t>(equals - all.data()) : 0;
    const std::string_view key = all.substr(0, split);
    const std::string_view value = equals != nullptr ? all.substr(split + 1) : all;
    ++lines;
    bytes += key.size() + value.size();
  }
  std::printf("%ld lines, %lu\n", lines, bytes);
  return 0;
}
