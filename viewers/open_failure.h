#pragma once

#include <string>
#include <string_view>

// The text both viewers show when their file cannot be opened. The name is
// shown as written: it is message text, never a format.
std::string CannotOpenText(std::string_view name);
// The same with the reason, for a message on stderr:
// "Kann Datei NAME nicht öffnen: REASON".
std::string CannotOpenText(std::string_view name, std::string_view reason);
