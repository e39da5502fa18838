#pragma once

// A string capability of the current terminal (the one that curses opened or
// setupterm read), as terminfo holds it with its padding marks, or nullptr
// when the terminal has none.
const char* TerminfoString(const char* name);
