#pragma once

#include <bitset>
#include <cstdint>

// The characters an input line accepts: one bit per character code.
using TCharSet = std::bitset<256>;

// Every set holds the control codes 1 to 31, so that editing keys pass;
// none holds 0, 127 or a code of 128 and above.
const TCharSet& AsciiChars();     // 1 to 126
const TCharSet& FileNameChars();  // letters, digits, ` ! # $ % & ' ( ) - . @ ^ _ { } ~
const TCharSet& PathChars();      // file name characters, colon and backslash
const TCharSet& FileMaskChars();  // path characters and * ?
const TCharSet& DateChars();      // digits and .
const TCharSet& TimeChars();      // digits and :

inline bool InSet(const TCharSet& set, uint8_t code) { return set.test(code); }
