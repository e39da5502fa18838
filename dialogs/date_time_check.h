#pragma once

#include <string>

// What an input line holds: free text, a date DD.MM.YY or a time HH:MM:SS.
enum class TFieldKind { String, Date, Time };

// Checks a date or time, writes it back in its normal form (dd.mm.yy or
// hh:mm:ss) and tells whether it is valid. Free text is always valid and
// stays as it is.
bool CheckDateTime(std::string& s, TFieldKind kind);
