#!/usr/bin/env python3
"""How many bytes the viewer sends to the terminal for one scroll step.

Runs qzapp in a pseudo terminal of 80 x 25 (TERM=xterm-256color) on a LIST
of a generated text file, and counts the bytes written for the first full
screen, for one line down (Down), one page down (PgDn), and one step right
(Right), where only the changed cells should go out. The same keys in tmux
tell how many cells each step changed on the screen, to set beside them.
Usage: bench/scroll_bytes.py BUILD_DIR
"""

import os
import pty
import select
import struct
import subprocess
import sys
import tempfile
import termios
import fcntl
import time

STEPS = ("Down", "Down", "PgDn", "Right", "Up")
SERVER = f"qz-scroll-{os.getpid()}"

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


def tmux(*args):
    return subprocess.run(["tmux", "-L", SERVER, *args], capture_output=True, text=True)


def settled_screen():
    """The screen once it has stopped changing."""
    last = None
    while True:
        time.sleep(0.15)
        now = tmux("capture-pane", "-p", "-t", "s").stdout.splitlines()
        if now == last:
            return now
        last = now


def changed_cells(before, after):
    rows = max(len(before), len(after))
    before = [r.ljust(80) for r in before] + [" " * 80] * (rows - len(before))
    after = [r.ljust(80) for r in after] + [" " * 80] * (rows - len(after))
    return sum(a != b for old, new in zip(before, after) for a, b in zip(old, new))


def cells_per_step(build, script):
    """The cells that each step changes, seen in tmux."""
    tmux("new-session", "-d", "-s", "s", "-x", "80", "-y", "25",
         f"env TERM=xterm-256color LANG=C.UTF-8 {os.path.join(build, 'qzapp')} {script}")
    try:
        settled_screen()
        tmux("send-keys", "-t", "s", "M-a")
        settled_screen()
        tmux("send-keys", "-t", "s", "Enter")
        screen = settled_screen()
        counts = []
        for name in STEPS:
            tmux("send-keys", "-t", "s", name)
            after = settled_screen()
            counts.append(changed_cells(screen, after))
            screen = after
        return counts
    finally:
        tmux("kill-server")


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
    sent = []
    for name in STEPS:
        os.write(fd, KEYS[name])
        sent.append(len(read_for(fd, 0.5)))
    os.write(fd, b"\x1b")
    read_for(fd, 0.3)
    os.write(fd, b"\x1bx")
    read_for(fd, 0.5)
    os.waitpid(pid, 0)
    cells = cells_per_step(build, script)
    for name, n, c in zip(STEPS, sent, cells):
        print(f"{'one step ' + name:28} {n:6} bytes for {c:5} changed cells "
              f"({n / max(1, c):.2f} bytes a cell)")


if __name__ == "__main__":
    main()
