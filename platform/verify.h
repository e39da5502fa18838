#pragma once

// Checks an invariant that the code relies on, in every build: where it does
// not hold, the program names the place on stderr and aborts (the terminal
// is given back by the signal guard), rather than read or write beside its
// data. Not for errors of input, which are values. The defaults name the
// caller's place (GCC and clang both know these builtins).
void Verify(bool holds, const char* file = __builtin_FILE(), int line = __builtin_LINE());
