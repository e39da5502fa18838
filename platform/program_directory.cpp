#include "platform/program_directory.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

std::string DirectoryOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {};
  return slash == 0 ? std::string("/") : path.substr(0, slash);
}

// Linux keeps a link to the running program; other systems have argv[0],
// which names the program by a path when it was not found through PATH.
std::string ProgramPath(const char* argv0) {
  char buffer[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n > 0) return std::string(buffer, static_cast<std::size_t>(n));
  if (argv0 == nullptr || std::strchr(argv0, '/') == nullptr) return {};
  if (realpath(argv0, buffer) == nullptr) return {};
  return buffer;
}

}  // namespace

std::string ProgramDirectory(const char* argv0) { return DirectoryOf(ProgramPath(argv0)); }
