// Writes a text file for the viewer benchmarks: the given number of lines,
// CR LF ends, lengths 0..200 (short ones more often, about 80 bytes a line
// in all) with every 50th line 300..1000 long, from a fixed seed so that
// runs compare.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_text_file LINES FILE\n");
    return 1;
  }
  const long lines = std::atol(argv[1]);
  std::FILE* out = std::fopen(argv[2], "wb");
  if (out == nullptr) return 1;
  std::mt19937 random(42);
  std::uniform_int_distribution<int> shortLength(0, 200);
  std::uniform_int_distribution<int> longLength(300, 1000);
  std::uniform_int_distribution<int> letter(0, 25);
  std::string line;
  for (long i = 0; i < lines; ++i) {
    const int length =
        i % 50 == 49 ? longLength(random) : std::min(shortLength(random), shortLength(random));
    line.clear();
    for (int c = 0; c < length; ++c)
      line += (c % 8 == 7) ? ' ' : static_cast<char>('a' + letter(random));
    line += "\r\n";
    std::fwrite(line.data(), 1, line.size(), out);
  }
  return std::fclose(out) == 0 ? 0 : 1;
}
