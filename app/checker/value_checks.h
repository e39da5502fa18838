#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/checker/check_report.h"
#include "app/checker/checked_section.h"

// Checks of single values in the forms the loader reads them. Each returns
// what the loader makes of the value and reports what it makes differently
// from what the script seems to say.

// A number: not a number reads as 0, and only the low 16 bits count.
int CheckNumber(const TKeyLine& line, TCheckReport& report);
// The same for a number that is part of a value, named by what.
int CheckNumberText(int line, std::string_view what, std::string_view text, TCheckReport& report);
// Four numbers that must lie on an 80 x 25 screen's desktop.
void CheckBounds(const TKeyLine& line, TCheckReport& report);
// A text in double quotes: without them it loses its first and last
// characters all the same.
std::string CheckQuoted(const TKeyLine& line, TCheckReport& report);
// The same for a part of a value, named by what ("Der Feldname").
std::string CheckQuotedPart(int line, std::string_view what, std::string_view text,
                            TCheckReport& report);

// A reference %%n as the expansion reads it: the longest run of at most
// four characters after "%%" that is a number.
struct TVarRef {
  int Number = 0;
  std::string Written;  // "%%" and its digits
};
std::vector<TVarRef> FindVarRefs(std::string_view text);

// The parts of a list between its separators, as the list readers take
// them one after another; a list without separators is one part.
std::vector<std::string> SplitAt(std::string_view list, char separator);

// A text with its control characters written as \t or \xNN, so that no
// byte of a script reaches the terminal as a control code.
std::string Visible(std::string_view text);
// A text for a message: visible, in German quotes.
std::string Shown(std::string_view text);
