#pragma once

#include <string_view>

// Writes line to the plain terminal and waits until the user presses a key
// there, before the application takes the screen back. The key is read
// without echo and without its signal meaning, so Ctrl-C continues as any
// key does; the rest of a key's sequence (an arrow's ESC [ A) goes with it.
// Without a terminal on the standard input nothing waits.
void WaitForKeyOnTerminal(std::string_view line);
