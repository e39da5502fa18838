#pragma once

#include <string>

// The value of an environment variable; "" when it is not set.
std::string GetEnv(const char* name);
// True when the variable is set, even to the empty text.
bool HasEnv(const char* name);
