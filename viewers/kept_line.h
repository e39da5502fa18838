#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// What the viewer keeps of a line: its first 255 characters. A line that is
// valid UTF-8 there reads as UTF-8; any other has one character per byte,
// read in the viewer's code page.
struct TKeptLine {
  std::string Bytes;
  bool Utf8 = true;

  int Chars() const;
};

// The most bytes that 255 characters can take; a longer line keeps no more.
inline constexpr std::size_t kKeptBytes = 4 * 255;

TKeptLine KeepFirstChars(std::string_view line);
// The number of characters KeepFirstChars would keep, without copying.
int KeptChars(std::string_view line);
