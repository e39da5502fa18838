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

// Whether a signal's default action ends the program: all signals but these.
// The real-time signals are among those that end it.
bool EndsProgramByDefault(int signal) {
  switch (signal) {
    case SIGKILL:
    case SIGSTOP:  // cannot be caught
    case SIGCHLD:
    case SIGCONT:
    case SIGTSTP:
    case SIGTTIN:
    case SIGTTOU:
    case SIGURG:
    case SIGWINCH:
      return false;
    default:
      return true;
  }
}

// A signal handler can reach nothing but static data, so the guard's state
// lives here. Only one guard exists at a time.
struct TGuardState {
  volatile sig_atomic_t Active = 0;
  int Fd = -1;
  bool HaveModes = false;
  termios Modes{};
  std::array<char, 512> Reset{};
  std::size_t ResetLength = 0;
  std::array<struct sigaction, NSIG> Previous{};
  std::array<bool, NSIG> Handled{};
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

// A command that is running ends with the program that started it: its
// whole process group, continued in case it is stopped. SIGTERM is passed
// on as it is; every other signal becomes SIGHUP, which tells a job that the
// program it belonged to is gone (SIGUSR1, say, would not end every command).
// The program then takes the terminal back from the command's job.
void EndRunningCommand(int signal) {
  const int group = RunningCommandGroup();
  if (group <= 0) return;
  kill(-group, signal == SIGTERM ? SIGTERM : SIGHUP);
  kill(-group, SIGCONT);
  const TGuardState& s = State();
  if (tcgetpgrp(s.Fd) == group) tcsetpgrp(s.Fd, getpgrp());
}

void OnSignal(int signal) {
  EndRunningCommand(signal);
  Restore();
  // SA_RESETHAND has put back the default action: the signal raised again
  // is delivered when this handler returns and ends the program as it would
  // have without the guard, with a core dump where that is the default.
  raise(signal);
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
  for (int signal = 1; signal < NSIG; ++signal) {
    s.Handled[signal] = false;
    if (!EndsProgramByDefault(signal)) continue;
    struct sigaction previous {};
    // Signals reserved by the C library cannot be asked about; a signal
    // ignored at start (nohup, a background job) stays ignored.
    if (sigaction(signal, nullptr, &previous) != 0 || previous.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    s.Handled[signal] = sigaction(signal, &action, &s.Previous[signal]) == 0;
  }
}

TTerminalGuard::~TTerminalGuard() {
  TGuardState& s = State();
  for (int signal = 1; signal < NSIG; ++signal)
    if (s.Handled[signal]) sigaction(signal, &s.Previous[signal], nullptr);
  s.Active = 0;
}

void TTerminalGuard::EndForLostTerminal() {
  State().Active = 0;  // a terminal that has gone gets no reset sequence
  EndRunningCommand(SIGHUP);
  DieOfHangup();
}

void TTerminalGuard::SetResetSequence(const std::string& sequence) {
  TGuardState& s = State();
  const sig_atomic_t wasActive = s.Active;
  s.Active = 0;  // no handler may read a half-written sequence
  s.ResetLength = std::min(sequence.size(), s.Reset.size());
  std::memcpy(s.Reset.data(), sequence.data(), s.ResetLength);
  s.Active = wasActive;
}
