#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/checker/check_report.h"
#include "app/checker/checked_section.h"

// What the checker asks of the place where it runs.
struct TCheckEnvironment {
  // Whether a file or directory exists.
  std::function<bool(const std::string& path)> FileExists;
  // The field names of the dBASE table at path (".dbf" already appended
  // where the view appends it), or nothing when it cannot be opened.
  std::function<std::optional<std::vector<std::string>>(const std::string& path)> TableFields;
};

// Checks one section on its own: the form of every value, and what the
// object will make of its keys.
void CheckSection(const TCheckedSection& section, const TCheckEnvironment& env,
                  TCheckReport& report);
