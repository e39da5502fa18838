#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/geometry.h"

// The small text tools of the script language. Texts are UTF-8; every
// result is cut at 255 characters, and only between characters.

// Where c first occurs in s at or after from, or npos. A plain loop that
// stays inline: on the short parts of a script line it costs less than the
// library call behind string_view::find.
inline std::size_t FindInLine(std::string_view s, char c, std::size_t from = 0) {
  if (from >= s.size()) return std::string_view::npos;
  const char* end = s.data() + s.size();
  const char* found = std::find(s.data() + from, end, c);
  return found == end ? std::string_view::npos : static_cast<std::size_t>(found - s.data());
}

// The text before the first c; empty when c does not occur.
std::string LeftOf(std::string_view s, char c);
// The text after the first c; all of s when c does not occur.
std::string RightOf(std::string_view s, char c);
// Field n of s (counting from 1; 0 counts as 1), separated by c; empty for a
// field beyond the last one.
std::string FieldOf(std::string_view s, uint8_t n, char c);
// Replaces every occurrence of find by repl; an empty find changes nothing.
std::string ReplaceAll(std::string_view s, std::string_view find, std::string_view repl);
// s without its first and its last character, whatever they are.
std::string Unquote(std::string_view s);
// The same as a view into s.
std::string_view UnquotedView(std::string_view s);

// a-z outside double quotes turned into A-Z; everything else unchanged.
std::string UpperOutsideQuotes(std::string_view s);
// s without the occurrences of c outside double quotes.
std::string StripOutsideQuotes(std::string_view s, char c);
// Writes the normal form of a script line to out and returns its length:
// letters outside double quotes in upper case and no blanks outside them
// (the two above with the blank). s must already be cut to 255 characters;
// out needs room for s.size() bytes.
std::size_t WriteNormalForm(std::string_view s, char* out);

// Reads a whole number: leading blanks, an optional sign, then decimal
// digits (magnitude within 31 bits) or "$" and hex digits (within 32 bits),
// and nothing after them. On success out holds the low 16 bits as a signed
// number; on failure out is 0 and the result false.
bool ReadNumber(std::string_view s, int& out);
// The number in s, or 0 when s is not one.
int16_t ParseNumber(std::string_view s);
// Four comma-separated numbers: left, top, right, bottom (0 where missing).
TRect ParseBounds(std::string_view s);
