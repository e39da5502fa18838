#pragma once

#include <span>
#include <string_view>

// What the checker knows of the script language: every section type with
// its keys and the form in which the loader reads each value.

enum class TValueForm {
  Number,     // a whole number; 0 when invalid
  Bounds,     // four numbers x1,y1,x2,y2
  Quoted,     // a text in double quotes; its first and last characters go
  AsWritten,  // the value in its normal form
  Entry,      // a quoted text, a comma and an object number
};

struct TKeySpec {
  std::string_view Name;
  TValueForm Form;
  // The key counts every time it occurs, instead of the last time only.
  bool Repeatable = false;
  // Variable references in the value are replaced when the object runs.
  bool ExpandsVars = false;
};

struct TSectionSpec {
  std::string_view Type;
  std::span<const TKeySpec> Keys;
  // SUBMENU creates no object and has no NR.
  bool CreatesObject = true;
};

// The section type of exactly this word, or nullptr.
const TSectionSpec* FindSectionSpec(std::string_view type);
// Every section type, in the loader's order.
std::span<const TSectionSpec> SectionSpecs();
// The key of a section type, or nullptr.
const TKeySpec* FindKeySpec(const TSectionSpec& section, std::string_view key);
