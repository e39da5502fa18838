#include "framework/drivers/terminal_guard.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "framework/drivers/terminal_lost.h"

namespace {

// A pseudo terminal: the guard works on its terminal side, the test reads
// what reached the screen from the other side.
class TPseudoTerminal {
 public:
  TPseudoTerminal() {
    Master = posix_openpt(O_RDWR | O_NOCTTY);
    if (Master < 0 || grantpt(Master) != 0 || unlockpt(Master) != 0) return;
    Terminal = open(ptsname(Master), O_RDWR | O_NOCTTY);
  }
  ~TPseudoTerminal() {
    if (Terminal >= 0) close(Terminal);
    if (Master >= 0) close(Master);
  }
  TPseudoTerminal(const TPseudoTerminal&) = delete;
  TPseudoTerminal& operator=(const TPseudoTerminal&) = delete;

  bool Ok() const { return Terminal >= 0; }
  std::string ReadScreen() const {
    std::string out;
    char buffer[256];
    fcntl(Master, F_SETFL, O_NONBLOCK);
    for (ssize_t n; (n = read(Master, buffer, sizeof buffer)) > 0;)
      out.append(buffer, static_cast<std::size_t>(n));
    return out;
  }

  int Master = -1;
  int Terminal = -1;
};

// In a child: takes the terminal over as the program does (raw, no echo),
// then gets the signal. Returns the child's wait status.
int StatusAfterSignal(const TPseudoTerminal& tty, int signo, bool ignoredAtStart) {
  const pid_t pid = fork();
  if (pid == 0) {
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    signal(signo, ignoredAtStart ? SIG_IGN : SIG_DFL);
    TTerminalGuard guard(tty.Terminal);
    guard.SetResetSequence("<reset>");
    termios raw{};
    tcgetattr(tty.Terminal, &raw);
    cfmakeraw(&raw);
    tcsetattr(tty.Terminal, TCSANOW, &raw);
    kill(getpid(), signo);
    _exit(0);  // the signal was ignored
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return status;
}

TEST(TerminalGuardTest, EverySignalThatEndsTheProgramRestoresTheTerminalFirst) {
  const int signals[] = {SIGTERM, SIGHUP,  SIGINT,  SIGQUIT, SIGUSR1,  SIGUSR2,
                         SIGALRM, SIGPIPE, SIGSEGV, SIGABRT, SIGRTMIN, SIGRTMAX};
  for (int signo : signals) {
    TPseudoTerminal tty;
    ASSERT_TRUE(tty.Ok());
    termios before{};
    tcgetattr(tty.Terminal, &before);
    ASSERT_NE(before.c_lflag & ICANON, 0U);

    const int status = StatusAfterSignal(tty, signo, false);

    // The program ends by the signal itself, as without the guard.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signo) << signo << " " << status;
    EXPECT_NE(tty.ReadScreen().find("<reset>"), std::string::npos) << signo;
    termios after{};
    tcgetattr(tty.Terminal, &after);
    EXPECT_EQ(after.c_lflag, before.c_lflag) << signo;
    EXPECT_EQ(after.c_iflag, before.c_iflag) << signo;
  }
}

// A terminal that has gone ends the program as a hangup would, also where
// SIGHUP is ignored (nohup), and nothing more is written to it.
TEST(TerminalGuardTest, ALostTerminalEndsTheProgramAsAHangupWithoutWriting) {
  TPseudoTerminal tty;
  ASSERT_TRUE(tty.Ok());
  const pid_t pid = fork();
  if (pid == 0) {
    signal(SIGHUP, SIG_IGN);
    TTerminalGuard guard(tty.Terminal);
    guard.SetResetSequence("<reset>");
    TTerminalGuard::EndForLostTerminal();
  }
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGHUP) << status;
  EXPECT_EQ(tty.ReadScreen(), "");
}

TEST(TerminalLostTest, OnlyATerminalWhoseOtherEndClosedIsLost) {
  TPseudoTerminal tty;
  ASSERT_TRUE(tty.Ok());
  termios raw{};
  tcgetattr(tty.Terminal, &raw);
  cfmakeraw(&raw);
  tcsetattr(tty.Terminal, TCSANOW, &raw);
  EXPECT_FALSE(TerminalLost(tty.Terminal));  // nothing typed
  ASSERT_EQ(write(tty.Master, "x", 1), 1);
  for (int i = 0; i < 100; ++i) {  // the byte reaches the terminal side
    int waiting = 0;
    if (ioctl(tty.Terminal, FIONREAD, &waiting) == 0 && waiting > 0) break;
    usleep(1000);
  }
  EXPECT_FALSE(TerminalLost(tty.Terminal));  // a key waits
  close(tty.Master);
  tty.Master = -1;
  EXPECT_TRUE(TerminalLost(tty.Terminal));
}

TEST(TerminalGuardTest, SignalIgnoredAtStartStaysIgnored) {
  TPseudoTerminal tty;
  ASSERT_TRUE(tty.Ok());
  const int status = StatusAfterSignal(tty, SIGHUP, true);
  EXPECT_TRUE(WIFEXITED(status));
}

}  // namespace
