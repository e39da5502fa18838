"""A program in a pseudo terminal of 80 x 25, timed from the keys written to
it to the moment its output holds a text. No terminal emulator stands in
between, so the time is the program's own plus one pty round trip."""

import fcntl
import os
import pty
import select
import struct
import termios
import time


class PtyProgram:
    def __init__(self, argv, env=None):
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
            os.environ.update(env or {})
            os.execv(argv[0], argv)
        self.out = b""

    def read_some(self, timeout):
        ready, _, _ = select.select([self.fd], [], [], timeout)
        if not ready:
            return False
        try:
            self.out += os.read(self.fd, 1 << 16)
        except OSError:
            return False
        return True

    def wait_for(self, needle, since, timeout=120.0):
        """Seconds from since until the output after the last mark holds needle."""
        while needle not in self.out:
            left = timeout - (time.monotonic() - since)
            if left <= 0:
                return None
            self.read_some(left)
        return time.monotonic() - since

    def quiet(self, seconds=0.2):
        """Reads until the program writes nothing for a while; marks the output."""
        while self.read_some(seconds):
            pass
        self.out = b""

    def keys(self, data):
        """Writes the keys; returns the moment they went out, and marks the output."""
        self.out = b""
        since = time.monotonic()
        os.write(self.fd, data)
        return since

    def close(self):
        try:
            os.kill(self.pid, 15)
        except ProcessLookupError:
            pass
        while self.read_some(0.2):
            pass
        os.waitpid(self.pid, 0)
        os.close(self.fd)
