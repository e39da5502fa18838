#pragma once

#include <string>
#include <string_view>

// Writes bytes to path, replacing the file. Returns 0 or the errno.
int WriteWholeFile(const std::string& path, std::string_view bytes);
