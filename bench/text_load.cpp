// Indexes a text file as the viewer does and prints its line count and the
// rate, from the opening to the end of the index.
#include <chrono>
#include <cstdio>

#include "platform/memory_budget.h"
#include "viewers/text_line_collection.h"

int main(int argc, char** argv) {
  if (argc != 2) return 1;
  const auto start = std::chrono::steady_clock::now();
  TTextLineCollection lines;
  if (lines.Open(argv[1], MemoryBudget()) != 0) return 1;
  lines.IndexAll();
  const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%llu lines, longest %d, %.3f s, %.2f GB/s\n",
              static_cast<unsigned long long>(lines.Count()), lines.Longest(), s,
              static_cast<double>(lines.IndexedBytes()) / s / 1e9);
  return 0;
}
