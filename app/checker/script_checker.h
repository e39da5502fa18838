#pragma once

#include <string_view>
#include <vector>

#include "app/checker/check_report.h"
#include "app/checker/section_checks.h"

// Reads a script as the program reads it (the same line reader and the same
// section loop, coded scripts included) and reports every place where the
// program will do something else than the script seems to say. Runs
// nothing and changes nothing.
std::vector<TCheckWarning> CheckScriptText(std::string_view bytes, const TCheckEnvironment& env);
