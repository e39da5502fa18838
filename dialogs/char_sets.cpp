/*
 * Builds the character sets for input lines from helpers that take a set by value and return it
 * enlarged. Each accessor builds its set on the first call, keeps it in a local static and returns
 * the same reference from then on. The file name, path and mask sets build on one another, so a
 * character added to the first also reaches the other two.
 */
#include "dialogs/char_sets.h"

#include <string_view>

namespace {

TCharSet ControlCodes() {
  TCharSet set;
  for (int c = 1; c <= 31; ++c) set.set(static_cast<std::size_t>(c));
  return set;
}

TCharSet With(TCharSet set, std::string_view chars) {
  // Without the cast, a negative char would become a huge index and set would throw.
  for (char c : chars) set.set(static_cast<unsigned char>(c));
  return set;
}

TCharSet WithDigits(TCharSet set) { return With(set, "0123456789"); }

TCharSet MakeFileNameChars() {
  TCharSet set = WithDigits(ControlCodes());
  for (char c = 'A'; c <= 'Z'; ++c) set.set(static_cast<unsigned char>(c));
  for (char c = 'a'; c <= 'z'; ++c) set.set(static_cast<unsigned char>(c));
  return With(set, "`!#$%&'()-.@^_{}~");
}

TCharSet MakeAsciiChars() {
  TCharSet set;
  for (int c = 1; c <= 126; ++c) set.set(static_cast<std::size_t>(c));
  return set;
}

}  // namespace

const TCharSet& AsciiChars() {
  static const TCharSet set = MakeAsciiChars();
  return set;
}

const TCharSet& FileNameChars() {
  static const TCharSet set = MakeFileNameChars();
  return set;
}

const TCharSet& PathChars() {
  // POSIX paths are written with "/"; ":" and "\\" stay for scripts
  // written with DOS paths in mind.
  static const TCharSet set = With(FileNameChars(), ":\\/");
  return set;
}

const TCharSet& FileMaskChars() {
  static const TCharSet set = With(PathChars(), "*?");
  return set;
}

const TCharSet& DateChars() {
  static const TCharSet set = With(WithDigits(ControlCodes()), ".");
  return set;
}

const TCharSet& TimeChars() {
  static const TCharSet set = With(WithDigits(ControlCodes()), ":");
  return set;
}
