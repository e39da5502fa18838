#pragma once

#include <string>
#include <string_view>

// Absolute POSIX paths: "/" separates the parts, there are no drives, and a
// directory is named without a trailing slash (the root is "/").

// The parts of a path before and after its last "/": "/a/b.txt" gives
// "/a" and "b.txt", "/x" gives "/" and "x", "a/" gives "a" and "".
struct TPathParts {
  std::string Dir;
  std::string Name;
};
TPathParts SplitPath(std::string_view path);

// dir + "/" + name, without a doubled slash; an absolute name stays as it is.
std::string JoinPath(std::string_view dir, std::string_view name);

// Removes empty and "." parts and resolves ".." against the part before it,
// by the text alone (as a shell's "cd .." does); the result is absolute and
// has no trailing slash. A relative path is taken relative to base.
std::string NormalizePath(std::string_view base, std::string_view path);

// The directory above path; the root's parent is the root.
std::string ParentPath(std::string_view path);
