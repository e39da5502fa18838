/*
 * Handles paths purely as text, without asking the file system. NormalizePath does the main work:
 * it makes the path absolute with the help of JoinPath, collects the parts that count and puts
 * them together again. ParentPath appends ".." and leaves the rest to it.
 */
#include "platform/path.h"

#include <vector>

TPathParts SplitPath(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return {"", std::string(path)};
  const std::string_view dir = path.substr(0, slash);
  return {dir.empty() ? "/" : std::string(dir), std::string(path.substr(slash + 1))};
}

std::string JoinPath(std::string_view dir, std::string_view name) {
  if (!name.empty() && name.front() == '/') return std::string(name);
  std::string out(dir);
  if (out.empty() || out.back() != '/') out += '/';
  out += name;
  return out;
}

std::string NormalizePath(std::string_view base, std::string_view path) {
  const std::string full =
      !path.empty() && path.front() == '/' ? std::string(path) : JoinPath(base, path);
  std::vector<std::string_view> parts;
  const std::string_view all(full);
  for (std::size_t pos = 0; pos <= all.size();) {
    std::size_t end = all.find('/', pos);
    if (end == std::string_view::npos) end = all.size();
    const std::string_view part = all.substr(pos, end - pos);
    if (part == "..") {
      // At the root there is nothing to drop, so "/../a" gives "/a".
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    // After the last part this lies beyond the size, which ends the loop.
    pos = end + 1;
  }
  if (parts.empty()) return "/";
  std::string out;
  for (const std::string_view part : parts) {
    out += '/';
    out += part;
  }
  return out;
}

std::string ParentPath(std::string_view path) {
  return NormalizePath("/", std::string(path) + "/..");
}
