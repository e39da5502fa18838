#pragma once

#include <string>

// Gives the terminal back on every way out of the program: it remembers the
// terminal's modes from before the screen library took it over, and on exit
// (atexit) and on every signal whose default action ends the program
// (SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGPIPE, SIGUSR1, SIGALRM, the crashes
// SIGSEGV, SIGABRT, ... and the real-time signals) writes the terminal's
// reset sequence and restores those modes. A command that runs then ends
// with the program. The signal is then raised again with its default action,
// so the program ends as it would have without the guard. A signal that was
// ignored at start stays ignored. The handlers do only async-signal-safe
// work (write, tcsetattr, kill, raise).
//
// One guard at a time; the normal way out (the driver's destructor) restores
// the terminal itself and then destroys the guard, which puts the previous
// signal handlers back.
class TTerminalGuard {
 public:
  explicit TTerminalGuard(int ttyFd);
  ~TTerminalGuard();
  TTerminalGuard(const TTerminalGuard&) = delete;
  TTerminalGuard& operator=(const TTerminalGuard&) = delete;

  // What to write to the terminal before its modes are restored (leave the
  // alternate screen, show the cursor, mouse off...). Longer sequences are cut.
  void SetResetSequence(const std::string& sequence);
  // Ends the program as a hangup does, for a terminal that has gone: a
  // running command's job is ended, and the program dies of SIGHUP, also
  // where SIGHUP is ignored (nohup). Nothing more is written to the
  // terminal.
  [[noreturn]] static void EndForLostTerminal();
};
