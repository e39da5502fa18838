/*
 * Writes the program's name and a fixed message to stderr from text that already exists.
 */
#include "platform/out_of_memory.h"

#include <cstdio>

void ReportOutOfMemory(std::string_view program) {
  constexpr std::string_view kMessage =
      ": Der Speicher reicht nicht aus; die Arbeit wurde abgebrochen.\n";
  std::fwrite(program.data(), 1, program.size(), stderr);
  std::fwrite(kMessage.data(), 1, kMessage.size(), stderr);
}
