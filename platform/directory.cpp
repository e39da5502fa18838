#include "platform/directory.h"

#include <unistd.h>

#include <cerrno>
#include <vector>

std::string CurrentDirectory() {
  // getcwd reports ERANGE while the buffer is too small for the path.
  for (std::size_t size = 256; size <= (std::size_t{1} << 20); size *= 2) {
    std::vector<char> buffer(size);
    if (getcwd(buffer.data(), buffer.size()) != nullptr) return std::string(buffer.data());
    if (errno != ERANGE) return std::string();
  }
  return std::string();
}

int ChangeDirectory(const std::string& path) {
  if (path.empty()) return ENOENT;
  return chdir(path.c_str()) == 0 ? 0 : errno;
}
