#!/usr/bin/env python3
"""How many bytes the viewer sends to the terminal for one scroll step.

Runs qzapp in a pseudo terminal of 80 x 25 (TERM=xterm-256color) on a LIST
of a generated text file, and counts the bytes written for the first full
screen, for one line down (Down), one page down (PgDn), and one step right
(Right), where only the changed cells should go out.
Usage: bench/scroll_bytes.py BUILD_DIR
"""

import os
import pty
import select
import struct
import sys
import tempfile
import termios
import fcntl
import time

# Keypad transmit mode is on: the cursor keys come as SS3 sequences.
KEYS = {"Down": b"\x1bOB", "PgDn": b"\x1b[6~", "Right": b"\x1bOC", "Up": b"\x1bOA"}


def read_for(fd, seconds):
    out = b""
    deadline = time.time() + seconds
    while time.time() < deadline:
        ready, _, _ = select.select([fd], [], [], 0.05)
        if ready:
            try:
                out += os.read(fd, 65536)
            except OSError:
                break
    return out


def main():
    build = sys.argv[1]
    work = tempfile.mkdtemp(prefix="qz-scroll-")
    text = os.path.join(work, "t.txt")
    with open(text, "w") as f:
        for i in range(1, 5001):
            f.write(f"Zeile {i:5d} " + "abc def ghi " * (i % 7) + "\r\n")
    script = os.path.join(work, "s.qz")
    with open(script, "w") as f:
        f.write(f'OBJECT=SUBMENU\n TITEL="~A~nzeigen"\n ENTRY="Text",1\nEND\n'
                f'OBJECT=LIST\n NR=1\n FILE="{text}"\nEND\n')
    pid, fd = pty.fork()
    if pid == 0:
        os.environ.update(TERM="xterm-256color", LANG="C.UTF-8", LC_ALL="C.UTF-8")
        os.execv(os.path.join(build, "qzapp"), ["qzapp", script])
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    read_for(fd, 1.0)
    os.write(fd, b"\x1ba")
    read_for(fd, 0.5)
    os.write(fd, b"\r")
    first = read_for(fd, 1.0)
    print(f"{'first screen of the viewer':28} {len(first):6} bytes")
    for name in ("Down", "Down", "PgDn", "Right", "Up"):
        os.write(fd, KEYS[name])
        out = read_for(fd, 0.5)
        print(f"{'one step ' + name:28} {len(out):6} bytes")
    os.write(fd, b"\x1b")
    read_for(fd, 0.3)
    os.write(fd, b"\x1bx")
    read_for(fd, 0.5)
    os.waitpid(pid, 0)


if __name__ == "__main__":
    main()
