#pragma once

#include <string>
#include <string_view>

// Coded scripts: byte i of a line (counting from 1) is shifted by the amount
// of key character (i mod 5) + 1, that is the character's code minus
// kKeyBase. The amounts of kScriptCodingKey (2, 3, 5, 6, 7) never turn a
// printable character or a tab into CR, LF or Ctrl-Z, so a coded line stays
// one line.
inline constexpr char kKeyBase = 'A';
inline constexpr std::string_view kNeutralKey = "AAAAA";
inline constexpr std::string_view kScriptCodingKey = "CDFGH";
// A coded script's first line starts with this mark.
inline constexpr std::string_view kCodedScriptMark = "C93";

// Adds the key's amounts to the bytes of a line (coding).
void ShiftLine(std::string& line, std::string_view key);
// Subtracts them again (what the reader does).
void UnshiftLine(std::string& line, std::string_view key);
// The position (counting from 1) of the first byte that coding would turn
// into CR, LF or Ctrl-Z, or 0 when the line can be coded.
std::size_t FirstUncodableByte(std::string_view line, std::string_view key);
