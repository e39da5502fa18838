#include "framework/drivers/terminal_guard.h"

#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

#include "platform/process.h"

namespace {

struct TSignalEntry {
  int Signal;
  bool Fatal;  // a crash: raised again; otherwise the program ends with 128 + signal
};

constexpr std::array<TSignalEntry, 7> kSignals = {{{SIGTERM, false},
                                                   {SIGHUP, false},
                                                   {SIGINT, false},
                                                   {SIGSEGV, true},
                                                   {SIGABRT, true},
                                                   {SIGBUS, true},
                                                   {SIGFPE, true}}};

// A signal handler can reach nothing but static data, so the guard's state
// lives here. Only one guard exists at a time.
struct TGuardState {
  volatile sig_atomic_t Active = 0;
  int Fd = -1;
  bool HaveModes = false;
  termios Modes{};
  std::array<char, 512> Reset{};
  std::size_t ResetLength = 0;
  std::array<struct sigaction, kSignals.size()> Previous{};
  bool AtExitRegistered = false;
};

TGuardState& State() {
  static TGuardState state;
  return state;
}

void Restore() {
  TGuardState& s = State();
  if (s.Active == 0) return;
  s.Active = 0;
  std::size_t done = 0;
  while (done < s.ResetLength) {
    const ssize_t n = write(s.Fd, s.Reset.data() + done, s.ResetLength - done);
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  if (s.HaveModes) tcsetattr(s.Fd, TCSANOW, &s.Modes);
}

bool IsFatal(int signal) {
  for (const TSignalEntry& e : kSignals)
    if (e.Signal == signal) return e.Fatal;
  return false;
}

// A command that is running ends with the program that started it: its
// whole process group, continued in case it is stopped. The program then
// takes the terminal back from the command's job to restore it.
void EndRunningCommand(int signal) {
  const int group = RunningCommandGroup();
  if (group <= 0) return;
  kill(-group, signal);
  kill(-group, SIGCONT);
  const TGuardState& s = State();
  if (tcgetpgrp(s.Fd) == group) tcsetpgrp(s.Fd, getpgrp());
}

void OnSignal(int signal) {
  if (!IsFatal(signal)) EndRunningCommand(signal);
  Restore();
  if (IsFatal(signal)) {
    // SA_RESETHAND has put back the default action; the raised signal is
    // delivered when this handler returns.
    raise(signal);
    return;
  }
  _exit(128 + signal);
}

void OnExit() { Restore(); }

}  // namespace

TTerminalGuard::TTerminalGuard(int ttyFd) {
  TGuardState& s = State();
  s.Fd = ttyFd;
  s.HaveModes = tcgetattr(ttyFd, &s.Modes) == 0;
  s.ResetLength = 0;
  s.Active = 1;
  if (!s.AtExitRegistered) s.AtExitRegistered = std::atexit(OnExit) == 0;
  for (std::size_t i = 0; i < kSignals.size(); ++i) {
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = kSignals[i].Fatal ? SA_RESETHAND : 0;
    sigaction(kSignals[i].Signal, &action, &s.Previous[i]);
  }
}

TTerminalGuard::~TTerminalGuard() {
  TGuardState& s = State();
  for (std::size_t i = 0; i < kSignals.size(); ++i)
    sigaction(kSignals[i].Signal, &s.Previous[i], nullptr);
  s.Active = 0;
}

void TTerminalGuard::SetResetSequence(const std::string& sequence) {
  TGuardState& s = State();
  const sig_atomic_t wasActive = s.Active;
  s.Active = 0;  // no handler may read a half-written sequence
  s.ResetLength = std::min(sequence.size(), s.Reset.size());
  std::memcpy(s.Reset.data(), sequence.data(), s.ResetLength);
  s.Active = wasActive;
}

void TTerminalGuard::RestoreNow() { Restore(); }
