#include "platform/verify.h"

#include <cstdio>
#include <cstdlib>

void Verify(bool holds, std::source_location where) {
  if (holds) return;
  std::fprintf(stderr, "Interner Fehler: %s, Zeile %u (%s)\n", where.file_name(),
               static_cast<unsigned>(where.line()), where.function_name());
  std::abort();
}
