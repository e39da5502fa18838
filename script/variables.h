#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

// What a variable holds: free text, or a name that must stay one word when
// it is inserted into a command.
enum class TVarKind { Text, FileName, PathName, FileMask };

// The script's 101 variables, numbered 0 to 100, all empty at start.
class TVariables {
 public:
  static constexpr int kCount = 101;

  // The text of variable i; empty outside 0 to 100.
  const std::string& Get(int i) const;
  // Sets variable i, cut at 255 characters; i outside 0 to 100 is ignored.
  void Set(int i, std::string_view value, TVarKind kind = TVarKind::Text);
  // The kind of variable i; Text outside 0 to 100.
  TVarKind Kind(int i) const;

  static bool InRange(int i) { return i >= 0 && i < kCount; }

 private:
  std::array<std::string, kCount> Values;
  std::array<TVarKind, kCount> Kinds{};
};

// A reference is "%%" and the longest run of at most this many characters
// after it that reads as a number.
inline constexpr std::size_t kVarRefMaxDigits = 4;

enum class TExpandMode {
  Plain,    // values inserted as they are (texts shown to the user)
  Command,  // names escaped for the shell (command lines)
};

// Replaces the references %%n in s by the values of the variables. Returns
// false when the result is incomplete: cut at 255 characters, or stopped
// because its values kept referring to each other.
bool ExpandVars(std::string& s, const TVariables& vars, TExpandMode mode = TExpandMode::Plain);
