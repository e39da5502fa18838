#pragma once

#include <optional>
#include <string>
#include <vector>

// The field names of the dBASE table at path, as the table view reads them,
// or nothing when it cannot be opened.
std::optional<std::vector<std::string>> ReadTableFields(const std::string& path);
