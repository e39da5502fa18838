// The floor for the loader: reads the lines of a file and splits each at its
// first '=' into key and value, as a plain C++ program would.

#include <cstdio>
#include <fstream>
#include <string>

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
    const std::size_t equals = line.find('=');
    const std::string key = line.substr(0, equals);
    const std::string value = equals == std::string::npos ? line : line.substr(equals + 1);
    ++lines;
    bytes += key.size() + value.size();
  }
  std::printf("%ld lines, %lu\n", lines, bytes);
  return 0;
}
