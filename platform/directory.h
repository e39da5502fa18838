#pragma once

#include <string>

// The process's current directory; "" when it cannot be read (for example
// when it has been removed).
std::string CurrentDirectory();
// Makes path the current directory. Returns 0, or the errno of the failure.
int ChangeDirectory(const std::string& path);
