#include "framework/drivers/terminal_lost.h"

#include <poll.h>
#include <sys/ioctl.h>

bool TerminalLost(int fd) {
  pollfd p{fd, POLLIN, 0};
  if (poll(&p, 1, 0) <= 0) return false;
  if ((p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) return true;
  if ((p.revents & POLLIN) == 0) return false;
  // Readable with nothing to read: read() would return 0 (or fail with
  // EIO), the end of input.
  int waiting = 0;
  return ioctl(fd, FIONREAD, &waiting) != 0 || waiting == 0;
}
