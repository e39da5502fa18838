#pragma once

#include <string_view>

// File masks by the DOS rules: "*" stands for any run of characters, "?" for
// one character, and letters match without regard to case. "*.*" matches
// every name, also one without a dot, and a mask ending in ".*" matches the
// name without an extension too ("brief.*" matches "brief"). A name that
// starts with a dot matches only a mask that starts with a dot.
bool MatchesMask(std::string_view name, std::string_view mask);

// True when the text holds "*" or "?".
bool HasWildcards(std::string_view text);
