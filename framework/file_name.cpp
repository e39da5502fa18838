/*
 * Turns a typed line into a full path and decides what confirming it means. Both public functions
 * resolve the line against the directory and then ask the file system, so an answer holds only for
 * the state found at that moment. CheckFileName gives the verdict and calls ExpandFileName to
 * measure the path that would result.
 */
#include "framework/file_name.h"

#include <algorithm>

#include "platform/directory.h"
#include "platform/path.h"
#include "platform/text.h"
#include "platform/wildcard.h"

namespace {

// The longest name of one directory entry, in bytes (POSIX NAME_MAX).
constexpr std::size_t kMaxNameBytes = 255;

bool EndsWithSlash(std::string_view s) { return !s.empty() && s.back() == '/'; }

// The mask's extension without its wildcards: "*.TXT" gives "TXT", "*.*"
// gives "".
std::string MaskExtension(std::string_view mask) {
  // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole mask is taken as the
  // name.
  const std::string_view name = mask.substr(mask.rfind('/') + 1);
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return {};
  std::string ext;
  for (const char c : name.substr(dot + 1))
    if (c != '*' && c != '?') ext += c;
  return ext;
}

std::string MaskName(std::string_view mask) {
  const std::string_view name = mask.substr(mask.rfind('/') + 1);
  return name.empty() ? std::string("*.*") : std::string(name);
}

}  // namespace

std::string ExpandFileName(std::string_view directory, std::string_view line,
                           std::string_view mask) {
  std::string full = NormalizePath(directory, line);
  if (line.empty() || EndsWithSlash(line)) return JoinPath(full, MaskName(mask));
  if (GetFileFacts(full).Exists) return full;
  const std::string name = SplitPath(full).Name;
  const std::string ext = MaskExtension(mask);
  // With the mask "*.txt", a new name "notes" becomes "notes.txt", while "notes.old" keeps its own
  // extension.
  if (name.find('.') == std::string::npos && !ext.empty()) return full + "." + ext;
  return full;
}

TNameCheck CheckFileName(std::string_view directory, std::string_view line, std::string_view mask) {
  if (line.empty()) return {TNameVerdict::BadName, {}, {}};
  const std::string full = NormalizePath(directory, line);
  if (text::CharCount(full) > text::kMaxChars) return {TNameVerdict::TooLong, {}, {}};
  // Refused also where such an entry exists: a newline in a stored name
  // breaks every later use of it by lines.
  if (text::HoldsControl(full)) return {TNameVerdict::BadName, {}, {}};
  const TFileFacts facts = GetFileFacts(full);
  // Tested before the slash, so that a trailing slash is accepted after an existing directory and
  // refused after anything else.
  if (facts.IsDirectory) return {TNameVerdict::NewDirectory, full, std::string(mask)};
  if (EndsWithSlash(line)) return {TNameVerdict::BadDirectory, {}, {}};
  if (facts.Exists) return {TNameVerdict::Accept, {}, {}};
  const TPathParts parts = SplitPath(full);
  if (!IsDirectory(parts.Dir)) return {TNameVerdict::BadDirectory, {}, {}};
  // Reached only when no such entry exists, so an existing file with a wildcard character in its
  // name is accepted as a file.
  if (HasWildcards(parts.Name)) return {TNameVerdict::NewMask, parts.Dir, parts.Name};
  if (parts.Name.size() > kMaxNameBytes) return {TNameVerdict::BadName, {}, {}};
  if (text::CharCount(ExpandFileName(directory, line, mask)) > text::kMaxChars)
    return {TNameVerdict::TooLong, {}, {}};
  return {TNameVerdict::Accept, {}, {}};
}
