/*
 * Prints the place of a failed check to stderr and aborts.
 */
#include "platform/verify.h"

#include <cstdio>
#include <cstdlib>

void Verify(bool holds, const char* file, int line) {
  if (holds) return;
  std::fprintf(stderr, "Interner Fehler: %s, Zeile %d\n", file, line);
  std::abort();
}
