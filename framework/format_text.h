#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

// One value for a format directive: a number (for d, x and c) or a string
// (for s).
using TFormatParam = std::variant<long long, std::string>;
using TFormatParams = std::vector<TFormatParam>;

// Formats a text with directives %[-][nnn]X: X is s (string), d (decimal),
// x (hexadecimal), c (character) or # (continue with parameter nnn); nnn is a
// field width (right-aligned, left-aligned with '-'). Without parameters the
// format is returned as it is. Otherwise %% gives %, and a directive that is
// not valid or has no parameter left is copied literally.
std::string FormatStr(std::string_view format, const TFormatParams& params);
