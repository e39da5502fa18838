#pragma once

#include <string>

// Gives the terminal back on every way out of the program: it remembers the
// terminal's modes from before the screen library took it over, and on exit
// (atexit), on SIGTERM, SIGHUP and SIGINT, and on a crash (SIGSEGV, SIGABRT,
// SIGBUS, SIGFPE) writes the terminal's reset sequence and restores those
// modes. The ending signals then end the program with 128 + the signal; the
// crashes are raised again with their default action. The handlers do only
// async-signal-safe work (write, tcsetattr, _exit, raise).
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
  // Restores the terminal now, as a signal would; for the ways out that
  // bypass the destructor.
  static void RestoreNow();
};
