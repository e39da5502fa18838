#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

// The one description of the script language: every section type with its
// keys, the form in which its reader takes each value, the words it knows,
// what holds without the key, and its limits. The loader hands a reader only
// the keys of its section's description; qzcheck checks scripts against the
// same descriptions, so a key is known to both or to neither.
//
// Adding a key: one line in the section's key list, right above its reader
// (dialogs/, commands/, viewers/), for example
//     {.Name = "MODE", .Form = TValueForm::AsWritten, .Allowed = kModeWords, .Default = "FAST"},
// then read it in the reader. Checks beyond the value's form go to
// app/checker/section_checks.cpp; the manual pages, vim/ and the demo learn
// the key in the same change.
// Adding a section type: a TSectionSpec and its reader side by side, both
// entered with one line in the folder's register_*.cpp:
//     table.Register(kFooSection, LoadFoo);

enum class TValueForm {
  Number,     // a whole number; 0 when invalid
  Bounds,     // four numbers x1,y1,x2,y2
  Quoted,     // a text in double quotes; its first and last characters go
  AsWritten,  // the value in its normal form
  Entry,      // a quoted text, a comma and an object number
};

// The numbers a key names something with; outside them it names nothing.
struct TNumberRange {
  int Min = 0;
  int Max = 0;
};

// The words of a key that switches something on or off.
inline constexpr std::array<std::string_view, 2> kOnOffWords{"ON", "OFF"};

struct TKeySpec {
  std::string_view Name;
  TValueForm Form = TValueForm::AsWritten;
  // The key counts every time it occurs, instead of the last time only.
  bool Repeatable = false;
  // Variable references in the value are replaced when the object runs.
  bool ExpandsVars = false;
  // The words the reader tells apart; empty when any value goes.
  std::span<const std::string_view> Allowed = {};
  // What holds without the key (and for a word the reader does not know).
  std::string_view Default = {};
  // Numbers: the range that names something; Min == Max == 0 for none.
  TNumberRange Range = {};
  // Texts: the most characters that are shown; 0 for no limit of its own.
  std::size_t MaxChars = 0;
  // Lists and repeated keys: the most items that count; 0 for no limit.
  std::size_t MaxItems = 0;
};

struct TSectionSpec {
  std::string_view Type;
  std::span<const TKeySpec> Keys;
  // SUBMENU creates no object and has no NR.
  bool CreatesObject = true;
};

// The key of a section type, or nullptr.
const TKeySpec* FindKey(const TSectionSpec& section, std::string_view key);
