#pragma once

#include <cstddef>
#include <string>

// A text file's bytes, read whole and at once.
struct TTextBytes {
  std::string Bytes;
  int OpenError = 0;  // the errno of a failed open
  int ReadError = 0;  // the errno of a failed read; EFBIG for a text beyond the limit
};

// Reads a text up to its end or its first Ctrl-Z (26), which ends a text; the
// Ctrl-Z and what follows it are not kept. A text of more than maxBytes bytes
// is not kept either: it fails with EFBIG, so that an endless source (a
// device, a pipe that never ends) cannot fill the memory. Pipes and other
// files that cannot be rewound read like plain files.
TTextBytes ReadTextBytes(const std::string& path, std::size_t maxBytes);
