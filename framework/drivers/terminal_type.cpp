#include "framework/drivers/terminal_type.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <term.h>

#include "framework/drivers/terminal_terminfo.h"

namespace {

// TERM as a message may show it: only a plain name, so that no byte of it
// can reach the terminal as a control sequence.
std::string ShownName(const char* term) {
  for (const char* p = term; *p != '\0'; ++p)
    if (std::isalnum(static_cast<unsigned char>(*p)) == 0 && std::strchr("+-._", *p) == nullptr)
      return "";
  return std::string(" \"") + term + "\"";
}

}  // namespace

std::string TerminalTypeRefusal(int ttyFd) {
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0')
    return "Kein Terminaltyp: TERM ist nicht gesetzt (zum Beispiel TERM=xterm).";
  int status = 0;
  if (setupterm(term, ttyFd, &status) != OK)
    return "Unbekannter Terminaltyp" + ShownName(term) +
           ": die Terminal-Datenbank dieser Maschine kennt ihn nicht.";
  const bool placesCursor = TerminfoString("cup") != nullptr && tigetflag("hc") <= 0;
  del_curterm(cur_term);
  if (placesCursor) return {};
  return "Das Terminal" + ShownName(term) +
         " kann den Cursor nicht frei setzen; qzapp braucht ein Terminal mit ganzem Bildschirm "
         "(TERM=xterm, linux, screen ...).";
}
