/*
 * Runs real shells through RunInterpreter and checks the result: a failed start gives DosError and
 * Errno, a command that ran gives its own ExitStatus. Commands write into a scratch file, which
 * the tests read afterwards to see whether and how they ran. Other tests count descriptors and
 * children or compare signal handlers around a run. Handlers, standard input and the environment
 * belong to the whole process, so tests that change them put them back.
 */
#include "platform/process.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/scratch_dir.h"

namespace {

// A missing file gives "" just like an empty one; tests use this to show that a command wrote
// nothing.
std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

// The count includes "." and ".." and the descriptor opendir itself holds, so it is only good for
// comparing with another count made here.
int CountOpenFds() {
  DIR* dir = opendir("/proc/self/fd");
  if (dir == nullptr) return -1;
  int count = 0;
  while (readdir(dir) != nullptr) ++count;
  closedir(dir);
  return count;
}

bool HasNoChildren() {
  int status = 0;
  // A result of 0 would mean a child still runs, and a pid an ended one that nobody had collected;
  // only ECHILD shows that there is neither.
  return waitpid(-1, &status, WNOHANG) == -1 && errno == ECHILD;
}

class ProcessTest : public ::testing::Test {
 protected:
  std::string WriteFile(const std::string& name, const std::string& content, mode_t mode) {
    const std::string path = Scratch.Write(name, content);
    chmod(path.c_str(), mode);
    return path;
  }

  // Scratch must be declared first: members are initialised in this order, and the next two are
  // made from it.
  TScratchDir Scratch;
  std::string Dir = Scratch.Dir().string();
  std::string Out = Scratch.Path("out.txt");
};

TEST_F(ProcessTest, CommandRunsInEachInterpreter) {
  for (const std::string interpreter : {"/bin/sh", "/bin/bash", "/bin/dash", "sh"}) {
    // Shells the machine lacks are skipped; the bare "sh" checks that a name without a path is
    // found too.
    if (interpreter[0] == '/' && access(interpreter.c_str(), X_OK) != 0) continue;
    // Otherwise the output of the previous shell could pass for this one's.
    std::remove(Out.c_str());
    const TRunResult result = RunInterpreter(interpreter, "echo 'a b' > " + Out);
    EXPECT_EQ(result.DosError, 0) << interpreter;
    EXPECT_EQ(result.Errno, 0) << interpreter;
    EXPECT_EQ(result.ExitStatus, 0) << interpreter;
    EXPECT_EQ(ReadWholeFile(Out), "a b\n") << interpreter;
  }
}

TEST_F(ProcessTest, ExitStatusOfTheCommandIsNoStartFailure) {
  // Shells use 127 for a command they cannot find, but here it is still the status of a shell that
  // did start.
  for (int status : {3, 127}) {
    const TRunResult result = RunInterpreter("/bin/sh", "exit " + std::to_string(status));
    EXPECT_EQ(result.DosError, 0);
    EXPECT_EQ(result.Errno, 0);
    EXPECT_EQ(result.ExitStatus, status);
  }
}

TEST_F(ProcessTest, EmptyCommandThatIsNotInteractiveRunsNothing) {
  // Without the false, the same empty command starts the shell, as the next test shows.
  const TRunResult result = RunInterpreter("/bin/sh", "", false);
  EXPECT_EQ(result.DosError, 0);
  EXPECT_EQ(result.ExitStatus, 0);
}

TEST_F(ProcessTest, EmptyCommandStartsTheInterpreterReadingItsInput) {
  // The interactive interpreter reads its commands from standard input.
  const int savedStdin = fcntl(0, F_DUPFD_CLOEXEC, 3);
  ASSERT_GE(savedStdin, 0);
  int input[2];
  ASSERT_EQ(pipe2(input, O_CLOEXEC), 0);
  const std::string script = "echo typed > " + Out + "\nexit 4\n";
  // The short script fits into the pipe's buffer, so the write does not wait for a reader.
  ASSERT_EQ(write(input[1], script.data(), script.size()), static_cast<ssize_t>(script.size()));
  close(input[1]);
  // dup2 leaves close-on-exec off for descriptor 0, so the shell inherits the pipe although both
  // ends were opened with the flag.
  dup2(input[0], 0);
  close(input[0]);

  const TRunResult result = RunInterpreter("/bin/sh", "");

  dup2(savedStdin, 0);
  close(savedStdin);
  EXPECT_EQ(result.DosError, 0);
  EXPECT_EQ(result.ExitStatus, 4);
  EXPECT_EQ(ReadWholeFile(Out), "typed\n");
}

TEST_F(ProcessTest, FailedStartGivesTheDosErrorCode) {
  const std::string plainFile = WriteFile("plain", "echo hi\n", 0644);
  struct Case {
    std::string Interpreter;
    int DosError;
    int Errno;
  };
  // A directory and a file without execute permission both give EACCES; a path below a plain file
  // gives ENOTDIR, hence 3 and not 2.
  const Case cases[] = {
      {Dir + "/missing", 2, ENOENT},
      {"", 2, ENOENT},
      {"no-such-interpreter-here", 2, ENOENT},
      {Dir, 5, EACCES},
      {plainFile, 5, EACCES},
      {plainFile + "/sh", 3, ENOTDIR},
  };
  for (const Case& c : cases) {
    const TRunResult result = RunInterpreter(c.Interpreter, "echo ran > " + Out);
    EXPECT_EQ(result.DosError, c.DosError) << c.Interpreter;
    EXPECT_EQ(result.Errno, c.Errno) << c.Interpreter;
  }
  // No case may have run the command, nor left behind a child from the failed start.
  EXPECT_EQ(ReadWholeFile(Out), "");
  EXPECT_TRUE(HasNoChildren());
}

TEST_F(ProcessTest, ArgumentTooLongForTheSystemGivesDosError10) {
  // Linux limits a single argument to 128 KiB with 4 KiB pages, so these 200001 characters give
  // E2BIG.
  const TRunResult result = RunInterpreter("/bin/sh", "#" + std::string(200000, 'x'));
  EXPECT_EQ(result.DosError, 10);
  EXPECT_EQ(result.Errno, E2BIG);
}

TEST_F(ProcessTest, ExecutableThatIsNoProgramIsAnErrorOfItsOwn) {
  // The mode allows running it, but the kernel knows no such format: ENOEXEC has no DOS code and
  // gives -1.
  const std::string noProgram = WriteFile("noprogram", "\x01\x02\x03\x04garbage", 0755);
  const TRunResult result = RunInterpreter(noProgram, "true");
  EXPECT_EQ(result.DosError, -1);
  EXPECT_EQ(result.Errno, ENOEXEC);
}

TEST_F(ProcessTest, ManyRunsLeakNoDescriptorsAndLeaveNoZombies) {
  const int before = CountOpenFds();
  ASSERT_GT(before, 0);
  for (int i = 0; i < 200; ++i) {
    // Odd rounds fail to start, so both outcomes are checked for leftovers.
    const bool fails = i % 2 == 1;
    const TRunResult result = RunInterpreter(fails ? Dir + "/missing" : "/bin/sh", "true");
    ASSERT_EQ(result.DosError, fails ? 2 : 0) << i;
  }
  EXPECT_EQ(CountOpenFds(), before);
  EXPECT_TRUE(HasNoChildren());
}

TEST_F(ProcessTest, InterpreterInheritsNoDescriptorOfTheRun) {
  // The child holds what this process passes on (descriptors without
  // close-on-exec) and the one that ls opens to list them: nothing more.
  int inherited = 0;
  DIR* dir = opendir("/proc/self/fd");
  ASSERT_NE(dir, nullptr);
  while (const dirent* entry = readdir(dir)) {
    const int fd = std::atoi(entry->d_name);
    // atoi turns "." and ".." into 0, which would count as standard input. The descriptor of this
    // listing is closed before the run.
    if (entry->d_name[0] == '.' || fd == dirfd(dir)) continue;
    if ((fcntl(fd, F_GETFD) & FD_CLOEXEC) == 0) ++inherited;
  }
  closedir(dir);

  RunInterpreter("/bin/sh", "ls /proc/self/fd | wc -l > " + Out);
  EXPECT_EQ(std::atoi(ReadWholeFile(Out).c_str()), inherited + 1);
}

int interruptsSeen = 0;
void CountInterrupt(int) { ++interruptsSeen; }

// Keeps the SIGINT and SIGQUIT handlers and the signal mask around each test. TearDown also runs
// after a failed ASSERT, so a broken test does not pass its handlers on.
class SignalTest : public ProcessTest {
 protected:
  void SetUp() override {
    ProcessTest::SetUp();
    sigaction(SIGINT, nullptr, &OldInt);
    sigaction(SIGQUIT, nullptr, &OldQuit);
    sigprocmask(SIG_SETMASK, nullptr, &OldMask);
  }
  void TearDown() override {
    sigaction(SIGINT, &OldInt, nullptr);
    sigaction(SIGQUIT, &OldQuit, nullptr);
    sigprocmask(SIG_SETMASK, &OldMask, nullptr);
    ProcessTest::TearDown();
  }
  static void Install(int signo, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    sigaction(signo, &action, nullptr);
  }

  struct sigaction OldInt {};
  struct sigaction OldQuit {};
  sigset_t OldMask{};
};

TEST_F(SignalTest, InterruptDuringTheRunIsIgnoredAndTheHandlerComesBack) {
  Install(SIGINT, CountInterrupt);
  Install(SIGQUIT, CountInterrupt);
  interruptsSeen = 0;

  // $PPID is this test process, so the shell signals its parent while that waits. A count of 0
  // shows that the handler was out of place during the run.
  const TRunResult result = RunInterpreter("/bin/sh", "kill -INT $PPID; kill -QUIT $PPID; exit 0");
  EXPECT_EQ(result.DosError, 0);
  EXPECT_EQ(interruptsSeen, 0);

  struct sigaction now {};
  sigaction(SIGINT, nullptr, &now);
  EXPECT_EQ(now.sa_handler, &CountInterrupt);
  sigaction(SIGQUIT, nullptr, &now);
  EXPECT_EQ(now.sa_handler, &CountInterrupt);
  // raise returns after the handler has run, so the count can be checked at once.
  raise(SIGINT);
  EXPECT_EQ(interruptsSeen, 1);
}

TEST_F(SignalTest, InterruptEndsTheCommandEvenWhenIgnoredOrBlockedHere) {
  Install(SIGINT, SIG_IGN);
  sigset_t blocked;
  sigemptyset(&blocked);
  sigaddset(&blocked, SIGQUIT);
  // Ignored and blocked signals are both passed on through fork and exec; unless the child resets
  // them, the shell would live through its own kill.
  sigprocmask(SIG_BLOCK, &blocked, nullptr);

  for (const char* signal : {"INT", "QUIT"}) {
    const TRunResult result =
        RunInterpreter("/bin/sh", std::string("kill -") + signal + " $$; echo survived > " + Out);
    EXPECT_EQ(result.DosError, 0);
    // Death by a signal is reported as 128 plus its number: 130 for SIGINT, 131 for SIGQUIT.
    EXPECT_EQ(result.ExitStatus, 128 + (signal[0] == 'I' ? SIGINT : SIGQUIT)) << signal;
  }
  EXPECT_EQ(ReadWholeFile(Out), "");

  struct sigaction now {};
  sigaction(SIGINT, nullptr, &now);
  EXPECT_EQ(now.sa_handler, SIG_IGN);
}

TEST_F(ProcessTest, CommandLeadsAProcessGroupOfItsOwn) {
  // Field 5 of /proc/PID/stat is the process group.
  const TRunResult result =
      RunInterpreter("/bin/sh", "echo $$ $(cut -d' ' -f5 /proc/$$/stat) > " + Out);
  ASSERT_EQ(result.ExitStatus, 0);
  std::istringstream fields(ReadWholeFile(Out));
  int pid = 0;
  int group = 0;
  fields >> pid >> group;
  // $$ stays the shell's own pid even inside $(...), so equal numbers make the shell the leader of
  // its group.
  EXPECT_EQ(group, pid);
  EXPECT_NE(group, getpgrp());
  EXPECT_EQ(RunningCommandGroup(), 0);
}

TEST_F(SignalTest, JobSignalsComeBackAfterTheRun) {
  const int signals[] = {SIGTSTP, SIGTTIN, SIGTTOU};
  // The fixture keeps only SIGINT and SIGQUIT, so this test saves the three job signals itself.
  struct sigaction old[3]{};
  for (int i = 0; i < 3; ++i) {
    sigaction(signals[i], nullptr, &old[i]);
    Install(signals[i], CountInterrupt);
  }
  RunInterpreter("/bin/sh", "true");
  for (int i = 0; i < 3; ++i) {
    struct sigaction now {};
    // One call reads the handler that the run left behind and puts the old one back.
    sigaction(signals[i], &old[i], &now);
    EXPECT_EQ(now.sa_handler, &CountInterrupt) << signals[i];
  }
}

TEST(InterpreterPathTest, ComspecNamesTheInterpreterAndShStandsInWhenUnset) {
  const char* saved = std::getenv("COMSPEC");
  // Copied because the pointer from getenv may not survive the changes below.
  const std::string savedValue = saved != nullptr ? saved : "";

  unsetenv("COMSPEC");
  EXPECT_EQ(InterpreterPath(), "/bin/sh");
  setenv("COMSPEC", "/bin/dash", 1);
  EXPECT_EQ(InterpreterPath(), "/bin/dash");
  setenv("COMSPEC", "", 1);
  // A variable that is set but empty is not replaced by /bin/sh, so the start fails with code 2.
  EXPECT_EQ(InterpreterPath(), "");
  EXPECT_EQ(RunInterpreter(InterpreterPath(), "true").DosError, 2);

  if (saved != nullptr) {
    setenv("COMSPEC", savedValue.c_str(), 1);
  } else {
    unsetenv("COMSPEC");
  }
}

TEST(DosErrorTest, ErrnoMapsToTheDosCodes) {
  const std::pair<int, int> cases[] = {
      {0, 0},      {ENOENT, 2},  {ENOTDIR, 3}, {EACCES, 5},   {EPERM, 5},  {ENOMEM, 8},
      {E2BIG, 10}, {EMFILE, 18}, {ENFILE, 18}, {ENOEXEC, -1}, {ELOOP, -1}, {EAGAIN, -1},
  };
  for (const auto& [err, dos] : cases) EXPECT_EQ(DosErrorFromErrno(err), dos) << err;
}

TEST(DosErrorTest, EachCodeHasItsGermanText) {
  const std::pair<int, const char*> cases[] = {
      {0, ""},
      {2, "Datei nicht gefunden"},
      {3, "Verzeichnis nicht gefunden"},
      {5, "Zugriff verweigert"},
      {8, "Nicht genügend Speicher"},
      {10, "Ungültige Environment-Variable"},
      {18, "Keine weiteren Dateien können geöffnet werden"},
  };
  for (const auto& [code, text] : cases) EXPECT_EQ(DosErrorText(code, 0), text) << code;
  // With -1 the text names the errno; a code without a text of its own, such as 4, is named
  // itself.
  EXPECT_EQ(DosErrorText(-1, ENOEXEC),
            "Der Befehlsinterpreter konnte nicht gestartet werden (Systemfehler " +
                std::to_string(ENOEXEC) + ").");
  EXPECT_EQ(DosErrorText(4, 0),
            "Der Befehlsinterpreter konnte nicht gestartet werden (DOS-Fehler 4).");
}

TEST(WaitTest, WaitsAtLeastTheGivenTime) {
  // The steady clock never goes back, so setting the system time cannot spoil the measurement.
  const auto start = std::chrono::steady_clock::now();
  WaitMilliseconds(50);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(50));
  // Zero and negative times only have to return.
  WaitMilliseconds(0);
  WaitMilliseconds(-5);
}

}  // namespace
