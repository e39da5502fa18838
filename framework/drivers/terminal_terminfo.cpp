#include "framework/drivers/terminal_terminfo.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>

const char* TerminfoString(const char* name) {
  const char* s = tigetstr(name);
  // tigetstr answers (char*)-1 for a name that is not a string capability.
  if (s == reinterpret_cast<char*>(-1)) return nullptr;  // NOLINT(performance-no-int-to-ptr)
  return s;
}
