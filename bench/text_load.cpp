// Indexes a text file as the viewer does and prints its line count.
#include <cstdio>

#include "platform/memory_budget.h"
#include "viewers/text_line_collection.h"

int main(int argc, char** argv) {
  if (argc != 2) return 1;
  TTextLineCollection lines;
  if (lines.Open(argv[1], MemoryBudget()) != 0) return 1;
  lines.IndexAll();
  std::printf("%llu lines, longest %d\n", static_cast<unsigned long long>(lines.Count()),
              lines.Longest());
  return 0;
}
