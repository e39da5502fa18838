#pragma once

#include <source_location>

// Checks an invariant that the code relies on, in every build: where it does
// not hold, the program names the place on stderr and aborts (the terminal
// is given back by the signal guard), rather than read or write beside its
// data. Not for errors of input, which are values.
void Verify(bool holds, std::source_location where = std::source_location::current());
