/*
 * Reads environment variables into owned strings, so later changes to the environment don't affect
 * them.
 */
#include "platform/environment.h"

#include <cstdlib>

std::string GetEnv(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::string(value) : std::string();
}

bool HasEnv(const char* name) { return std::getenv(name) != nullptr; }
