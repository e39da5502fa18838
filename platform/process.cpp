#include "platform/process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <vector>

#include "platform/environment.h"

namespace {

constexpr int kExecFailedStatus = 127;

// Ignores SIGINT and SIGQUIT for its lifetime and puts the previous
// dispositions back afterwards.
class TInterruptsIgnored {
 public:
  TInterruptsIgnored() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGINT, &ignore, &OldInt);
    sigaction(SIGQUIT, &ignore, &OldQuit);
  }
  ~TInterruptsIgnored() {
    sigaction(SIGINT, &OldInt, nullptr);
    sigaction(SIGQUIT, &OldQuit, nullptr);
  }
  TInterruptsIgnored(const TInterruptsIgnored&) = delete;
  TInterruptsIgnored& operator=(const TInterruptsIgnored&) = delete;

 private:
  struct sigaction OldInt {};
  struct sigaction OldQuit {};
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

[[noreturn]] void ExecChild(const char* path, char* const argv[], bool searchPath, int reportFd) {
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

int WaitForChild(pid_t pid) {
  int status = 0;
  pid_t done;
  do {
    done = waitpid(pid, &status, 0);
  } while (done < 0 && errno == EINTR);
  if (done < 0) return -1;
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

TRunResult StartFailure(int err) { return TRunResult{DosErrorFromErrno(err), err, -1}; }

bool HasSlash(const std::string& path) { return path.find('/') != std::string::npos; }

}  // namespace

namespace {
// The interpreter while it runs, for the program's signal handlers: a
// handler may read nothing but such a variable.
volatile sig_atomic_t RunningPid = 0;
}  // namespace

int RunningChild() { return RunningPid; }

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
  TInterruptsIgnored interrupts;
  const pid_t pid = fork();
  if (pid < 0) {
    const int err = errno;
    CloseFd(report[0]);
    CloseFd(report[1]);
    return StartFailure(err);
  }
  if (pid == 0) {
    close(report[0]);
    ExecChild(name.c_str(), argv.data(), !HasSlash(name), report[1]);
  }

  RunningPid = pid;
  CloseFd(report[1]);
  const int startError = ReadStartError(report[0]);
  CloseFd(report[0]);
  const int exitStatus = WaitForChild(pid);
  RunningPid = 0;
  if (startError != 0) return StartFailure(startError);
  return TRunResult{0, 0, exitStatus};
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
