#pragma once

#include <string>
#include <string_view>

// How the file dialog reads the name in its input line. Names are taken
// relative to the directory the dialog shows, and kept byte for byte.

// The line's name as a full path: a directory stays as it is, a path that
// ends in "/" (or an empty line) gets the mask, and a name without an
// extension that names no existing entry gets the mask's extension without
// its wildcard characters.
std::string ExpandFileName(std::string_view directory, std::string_view line,
                           std::string_view mask);

// What confirming the line does.
enum class TNameVerdict {
  Accept,        // a file, existing or new in an existing directory
  NewMask,       // a wildcard: list the directory with it
  NewDirectory,  // a directory: list it
  BadDirectory,  // the directory does not exist
  BadName,       // a name the system cannot have, or one with control characters
  TooLong,       // the full path would not fit into a text
};
struct TNameCheck {
  TNameVerdict Verdict;
  // For NewMask and NewDirectory: what to list.
  std::string Directory;
  std::string Mask;
};
TNameCheck CheckFileName(std::string_view directory, std::string_view line, std::string_view mask);
