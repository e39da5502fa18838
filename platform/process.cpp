#include "platform/process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

#include "platform/environment.h"

namespace {

constexpr int kExecFailedStatus = 127;

// The command's process group while it runs, for the signal handlers: a
// handler may read nothing but such a variable.
volatile sig_atomic_t RunningGroup = 0;

// A stop sent to the program alone (kill -TSTP) goes to the command, so that
// both stop together, as after Ctrl-Z.
void PassStopToCommand(int /*signal*/) {
  if (const int group = RunningGroup; group > 0) kill(-group, SIGTSTP);
}

// The program's signal dispositions while a command runs, put back
// afterwards. Ctrl-C and Ctrl-\ belong to the command, so SIGINT and SIGQUIT
// are ignored here. SIGTTOU and SIGTTIN are ignored so that the program may
// take the terminal back while the command's job holds it. SIGTSTP is passed
// on to the command; no screen library's stop handler repaints over it.
class TSignalsDuringCommand {
 public:
  TSignalsDuringCommand() {
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
      struct sigaction action {};
      action.sa_handler = kSignals[i] == SIGTSTP ? PassStopToCommand : SIG_IGN;
      sigemptyset(&action.sa_mask);
      sigaction(kSignals[i], &action, &Old[i]);
    }
  }
  ~TSignalsDuringCommand() {
    for (std::size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &Old[i], nullptr);
  }
  TSignalsDuringCommand(const TSignalsDuringCommand&) = delete;
  TSignalsDuringCommand& operator=(const TSignalsDuringCommand&) = delete;

 private:
  static constexpr std::array<int, 5> kSignals = {SIGINT, SIGQUIT, SIGTTOU, SIGTTIN, SIGTSTP};
  std::array<struct sigaction, kSignals.size()> Old{};
};

// Stops this program's whole job, as Ctrl-Z stops a shell's job, and returns
// when the job is continued. In an orphaned process group, which nobody
// could continue, the kernel drops the stop and this returns at once.
void StopThisJob() {
  struct sigaction stop {};
  struct sigaction old {};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  sigaction(SIGTSTP, &stop, &old);
  kill(0, SIGTSTP);
  sigaction(SIGTSTP, &old, nullptr);
}

// The controlling terminal, while this program's job holds it in the
// foreground: then the command runs as a job of its own in the foreground,
// as a shell runs it, and gets Ctrl-C, Ctrl-\ and Ctrl-Z from the terminal.
// Without such a terminal the command just runs in a group of its own.
class TJobTerminal {
 public:
  TJobTerminal() {
    Fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (Fd >= 0 && tcgetpgrp(Fd) != getpgrp()) {
      close(Fd);
      Fd = -1;
    }
  }
  ~TJobTerminal() {
    if (Fd >= 0) close(Fd);
  }
  TJobTerminal(const TJobTerminal&) = delete;
  TJobTerminal& operator=(const TJobTerminal&) = delete;

  bool HasJobControl() const { return Fd >= 0; }
  int FileDescriptor() const { return Fd; }
  bool InForeground(pid_t group) const { return Fd >= 0 && tcgetpgrp(Fd) == group; }
  void GiveTo(pid_t group) const {
    if (Fd >= 0) tcsetpgrp(Fd, group);
  }

 private:
  int Fd = -1;
};

// Closes fd if it is open; close is never retried, even after EINTR.
void CloseFd(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

// In the child between fork and exec: only async-signal-safe calls.
void ResetSignalsForChild() {
  constexpr int kResetSignals[] = {SIGINT, SIGQUIT, SIGPIPE, SIGTSTP, SIGTTIN, SIGTTOU, SIGCHLD};
  for (int signo : kResetSignals) signal(signo, SIG_DFL);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
}

// The child leads a process group of its own, so that the program can end
// the whole command (a compound one too) at once; with job control that
// group gets the terminal before exec. Both sides set the group, so neither
// depends on which runs first.
[[noreturn]] void ExecChild(const char* path, char* const argv[], bool searchPath, int reportFd,
                            int jobTtyFd) {
  setpgid(0, 0);
  if (jobTtyFd >= 0) tcsetpgrp(jobTtyFd, getpgrp());  // SIGTTOU is still ignored here
  ResetSignalsForChild();
  if (searchPath) {
    execvp(path, argv);
  } else {
    execv(path, argv);
  }
  const int err = errno;
  ssize_t written;
  do {
    written = write(reportFd, &err, sizeof err);
  } while (written < 0 && errno == EINTR);
  _exit(kExecFailedStatus);
}

// Reads the errno that the child reports when exec fails; 0 when the pipe
// closed without a report because exec succeeded.
int ReadStartError(int fd) {
  int err = 0;
  ssize_t got;
  do {
    got = read(fd, &err, sizeof err);
  } while (got < 0 && errno == EINTR);
  return got == static_cast<ssize_t>(sizeof err) ? err : 0;
}

// The command's job stopped. After a stop for the terminal (SIGTTIN,
// SIGTTOU) while this program's job had the terminal, as after this program
// was stopped and continued on its own, the command just gets the terminal
// back. Any other stop (Ctrl-Z above all) is the user's: the program stops
// with the command, as one job, so that the user's shell gets the terminal.
// When the job is continued in the foreground the command gets the terminal
// in the modes it left it in; the program draws nothing meanwhile.
void PassOnStop(pid_t group, int stopSignal, const TJobTerminal& tty) {
  const bool forTerminal = stopSignal == SIGTTIN || stopSignal == SIGTTOU;
  if (forTerminal && (tty.InForeground(getpgrp()) || tty.InForeground(group))) {
    tty.GiveTo(group);
    kill(-group, SIGCONT);
    return;
  }
  termios modes{};
  const bool haveModes = tcgetattr(tty.FileDescriptor(), &modes) == 0;
  if (tty.InForeground(group)) tty.GiveTo(getpgrp());
  StopThisJob();
  if (tty.InForeground(getpgrp())) {
    if (haveModes) tcsetattr(tty.FileDescriptor(), TCSADRAIN, &modes);
    tty.GiveTo(group);
  }
  kill(-group, SIGCONT);
}

// The write end of the pipe that SIGCHLD writes a byte to while a command
// runs, for the handler.
volatile sig_atomic_t ChildPipeIn = -1;

void NoteChildChanged(int /*signal*/) {
  const int saved = errno;
  const char byte = 0;
  if (write(ChildPipeIn, &byte, 1) < 0) {
    // A full pipe already says that a child changed.
  }
  errno = saved;
}

// Wakes the wait for the command on SIGCHLD through a pipe, so that the
// wait can sleep in poll() on the pipe and on the terminal at once.
class TChildWatch {
 public:
  TChildWatch() {
    if (pipe2(Pipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    ChildPipeIn = Pipe[1];
    struct sigaction action {};
    action.sa_handler = NoteChildChanged;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    Installed = sigaction(SIGCHLD, &action, &Old) == 0;
  }
  ~TChildWatch() {
    if (Installed) sigaction(SIGCHLD, &Old, nullptr);
    ChildPipeIn = -1;
    CloseFd(Pipe[0]);
    CloseFd(Pipe[1]);
  }
  TChildWatch(const TChildWatch&) = delete;
  TChildWatch& operator=(const TChildWatch&) = delete;

  // Sleeps until a child changes, a signal arrives or ms pass (-1: no
  // limit); false when the terminal on ttyFd hung up meanwhile. The
  // terminal is never read: the command owns its input.
  bool Sleep(int ttyFd, int ms) {
    std::array<pollfd, 2> fds{pollfd{Pipe[0], POLLIN, 0}, pollfd{ttyFd, 0, 0}};
    const nfds_t count = ttyFd >= 0 ? 2 : 1;
    // Without the pipe a short sleep stands in for the wake-up.
    if (Pipe[0] < 0) ms = ms < 0 || ms > 50 ? 50 : ms;
    if (poll(fds.data(), count, ms) <= 0) return true;
    if (count == 2 && (fds[1].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) return false;
    char bytes[64];
    while (read(Pipe[0], bytes, sizeof bytes) > 0) {
    }
    return true;
  }

 private:
  int Pipe[2] = {-1, -1};
  bool Installed = false;
  struct sigaction Old {};
};

struct TChildEnd {
  int ExitStatus = -1;
  int Signal = 0;
  bool TerminalLost = false;
};

constexpr int kHangupGraceMs = 500;

// Whether the command's leader has ended; it stays a zombie, so that its
// process group id cannot be taken by another process meanwhile.
bool LeaderEnded(pid_t pid) {
  siginfo_t info{};
  return waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
         info.si_pid == pid;
}

// The terminal hung up under the command: its whole job gets SIGHUP, as
// the kernel's hangup would have sent it, and SIGKILL after a short grace
// for what ignores SIGHUP (nohup, trap "" HUP).
void EndJobOfLostTerminal(pid_t pid, TChildWatch& watch) {
  kill(-pid, SIGHUP);
  kill(-pid, SIGCONT);
  timespec start{};
  clock_gettime(CLOCK_MONOTONIC, &start);
  for (int left = kHangupGraceMs; left > 0 && !LeaderEnded(pid);) {
    watch.Sleep(-1, left);
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    left = kHangupGraceMs - static_cast<int>((now.tv_sec - start.tv_sec) * 1000 +
                                             (now.tv_nsec - start.tv_nsec) / 1000000);
  }
  kill(-pid, SIGKILL);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
}

TChildEnd WaitForChild(pid_t pid, const TJobTerminal& tty, TChildWatch& watch) {
  const int options = (tty.HasJobControl() ? WUNTRACED : 0) | WNOHANG;
  for (;;) {
    int status = 0;
    const pid_t done = waitpid(pid, &status, options);
    if (done < 0 && errno == EINTR) continue;
    if (done < 0) return {};
    if (done == 0) {
      if (!watch.Sleep(tty.FileDescriptor(), -1)) {
        EndJobOfLostTerminal(pid, watch);
        return {128 + SIGHUP, SIGHUP, true};
      }
      continue;
    }
    if (WIFEXITED(status)) return {WEXITSTATUS(status), 0};
    if (WIFSIGNALED(status)) return {128 + WTERMSIG(status), WTERMSIG(status)};
    if (WIFSTOPPED(status)) PassOnStop(pid, WSTOPSIG(status), tty);
  }
}

TRunResult StartFailure(int err) { return TRunResult{DosErrorFromErrno(err), err, -1}; }

bool HasSlash(const std::string& path) { return path.find('/') != std::string::npos; }

}  // namespace

int RunningCommandGroup() { return RunningGroup; }

std::string InterpreterPath() {
  if (!HasEnv("COMSPEC")) return "/bin/sh";
  return GetEnv("COMSPEC");
}

TRunResult RunInterpreter(const std::string& interpreter, const std::string& command,
                          bool interactive) {
  // An empty name would make execvp fail with ENOENT too; say so directly.
  if (interpreter.empty()) return StartFailure(ENOENT);

  // Everything the child needs is built before fork: after it, only
  // async-signal-safe calls are allowed.
  std::string name = interpreter;
  std::string option = "-c";
  std::string text = command;
  std::vector<char*> argv{name.data()};
  if (!interactive) {
    argv.push_back(option.data());
    argv.push_back(text.data());
  }
  argv.push_back(nullptr);

  int report[2] = {-1, -1};
  if (pipe2(report, O_CLOEXEC) != 0) return StartFailure(errno);

  // Output still buffered here must come before the child's.
  std::fflush(nullptr);
  TSignalsDuringCommand signals;
  TChildWatch watch;
  const TJobTerminal tty;
  const pid_t pid = fork();
  if (pid < 0) {
    const int err = errno;
    CloseFd(report[0]);
    CloseFd(report[1]);
    return StartFailure(err);
  }
  if (pid == 0) {
    close(report[0]);
    ExecChild(name.c_str(), argv.data(), !HasSlash(name), report[1], tty.FileDescriptor());
  }

  setpgid(pid, pid);
  RunningGroup = pid;
  tty.GiveTo(pid);
  CloseFd(report[1]);
  const int startError = ReadStartError(report[0]);
  CloseFd(report[0]);
  const TChildEnd end = WaitForChild(pid, tty, watch);
  // The terminal comes back before anything draws on it again.
  if (tty.InForeground(pid)) tty.GiveTo(getpgrp());
  RunningGroup = 0;
  if (startError != 0) return StartFailure(startError);
  return TRunResult{0, 0, end.ExitStatus, end.Signal, end.TerminalLost};
}

void DieOfHangup() {
  signal(SIGHUP, SIG_DFL);
  sigset_t hangup;
  sigemptyset(&hangup);
  sigaddset(&hangup, SIGHUP);
  sigprocmask(SIG_UNBLOCK, &hangup, nullptr);
  raise(SIGHUP);
  _exit(128 + SIGHUP);  // not reached: SIGHUP ends the program
}

std::string SignalName(int signal) {
  const char* abbrev = sigabbrev_np(signal);
  if (abbrev == nullptr) return "Signal " + std::to_string(signal);
  return std::string("SIG") + abbrev;
}

TRunResult RunInterpreter(const std::string& interpreter, const std::string& command) {
  return RunInterpreter(interpreter, command, command.empty());
}

int DosErrorFromErrno(int err) {
  switch (err) {
    case 0:
      return 0;
    case ENOENT:
      return 2;
    case ENOTDIR:
      return 3;
    case EACCES:
    case EPERM:
      return 5;
    case ENOMEM:
      return 8;
    case E2BIG:
      return 10;
    case EMFILE:
    case ENFILE:
      return 18;
    default:
      return -1;
  }
}

std::string DosErrorText(int dosError, int err) {
  switch (dosError) {
    case 0:
      return "";
    case 2:
      return "Datei nicht gefunden";
    case 3:
      return "Verzeichnis nicht gefunden";
    case 5:
      return "Zugriff verweigert";
    case 8:
      return "Nicht genügend Speicher";
    case 10:
      return "Ungültige Environment-Variable";
    case 18:
      return "Keine weiteren Dateien können geöffnet werden";
    case -1:
      return "Der Befehlsinterpreter konnte nicht gestartet werden (Systemfehler " +
             std::to_string(err) + ").";
    default:
      return "Der Befehlsinterpreter konnte nicht gestartet werden (DOS-Fehler " +
             std::to_string(dosError) + ").";
  }
}

void WaitMilliseconds(int ms) {
  if (ms <= 0) return;
  timespec remaining{ms / 1000, static_cast<long>(ms % 1000) * 1000000L};
  while (nanosleep(&remaining, &remaining) != 0 && errno == EINTR) {
  }
}
