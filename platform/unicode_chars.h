#pragma once

#include <string>
#include <string_view>

// What the Unicode character database says about characters, from ICU.
namespace text {

// Whether c is a character a user types as text: assigned, and a letter,
// mark, digit, punctuation, symbol or space. Controls, format characters,
// surrogates, private use, line and paragraph separators, non-characters and
// unassigned code points are not.
bool IsTypable(char32_t c);

// The cells a terminal gives c: 2 for the wide and full-width characters of
// East Asian scripts, 1 for every other.
int CellWidth(char32_t c);

// s with every character replaced by its simple case folding (one character
// for one), so that "KÖLN", "Köln" and "köln" give the same text.
std::string FoldCase(std::string_view s);
// The same into out, which keeps its storage from call to call.
void FoldCase(std::string_view s, std::string& out);

}  // namespace text
