// Loads a text file as the viewer holds it and prints its line count.
#include <cstdio>

#include "platform/memory_budget.h"
#include "viewers/text_line_collection.h"

int main(int argc, char** argv) {
  if (argc != 2) return 1;
  TTextLineCollection lines;
  if (LoadTextFile(argv[1], MemoryBudget(), lines) != 0) return 1;
  std::printf("%zu lines, longest %d\n", lines.Count(), lines.Longest());
  return 0;
}
