#include "platform/key_wait.h"

#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

namespace {

// Reads one byte; false at the end of the input or on an error.
bool ReadByte(int fd) {
  char byte = 0;
  for (;;) {
    const ssize_t n = read(fd, &byte, 1);
    if (n >= 0) return n == 1;
    if (errno != EINTR) return false;
  }
}

// The bytes that follow a key's first one within a tenth of a second
// belong to the same key.
void DrainSequence(int fd, termios modes) {
  modes.c_cc[VMIN] = 0;
  modes.c_cc[VTIME] = 1;
  if (tcsetattr(fd, TCSANOW, &modes) != 0) return;
  while (ReadByte(fd)) {
  }
}

}  // namespace

void WaitForKeyOnTerminal(std::string_view line) {
  const int fd = STDIN_FILENO;
  std::fputs(std::string(line).c_str(), stdout);
  std::fflush(stdout);
  termios saved{};
  if (isatty(fd) == 0 || tcgetattr(fd, &saved) != 0) return;
  termios raw = saved;
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  // Keys typed while the command ran were meant for the command.
  if (tcsetattr(fd, TCSAFLUSH, &raw) == 0 && ReadByte(fd)) DrainSequence(fd, raw);
  tcsetattr(fd, TCSANOW, &saved);
  std::fputs("\n", stdout);
  std::fflush(stdout);
}
