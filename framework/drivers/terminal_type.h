#pragma once

#include <string>
#include <string_view>

inline constexpr std::string_view kUnknownTerminalText =
    "Unbekannter Terminaltyp: die Terminal-Datenbank dieser Maschine kennt ihn nicht.";

// Why the terminal that TERM names cannot show the program, or "" when it
// can. A terminal that cannot place the cursor (dumb, a printing terminal)
// would show the status line alone. Only the terminal database is read:
// nothing is sent to the terminal ttyFd, and its modes stay as they are.
std::string TerminalTypeRefusal(int ttyFd);
