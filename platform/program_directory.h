#pragma once

#include <string>

// The directory that holds the running program, without a trailing slash;
// "" when the system does not tell. argv0 is the program's first argument,
// used where the system has no link to the running program.
std::string ProgramDirectory(const char* argv0);
