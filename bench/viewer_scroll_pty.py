#!/usr/bin/env python3
"""qzapp scrolling through a text file in a pty as a user does it with PgDn
held down: from the first key to the screen whose last row the keys lead
to, then back up with PgUp through what the viewer's blocks hold; in
interleaved rounds with another build of qzapp. The file (about 80 MB) is
written fresh for the run.
Usage: viewer_scroll_pty.py BUILD BASE_BUILD [ROUNDS] [PAGES]"""

import os
import select
import statistics
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pty_screen import PtyProgram  # noqa: E402

LINES = 1_000_000
# PgDn and PgUp move by the window's 21 rows less one.
PAGE = 20
BACK = 300
DOWN_MARK = "ZIELERREICHT"
UP_MARK = "OBENANGEKOMMEN"
PGDN = b"\x1b[6~"
PGUP = b"\x1b[5~"


def write_file(path, pages):
    down = PAGE * pages + PAGE
    up = PAGE * (pages - BACK) + PAGE
    filler = "abcdefghij klmnopqrst uvwxyz " * 3
    with open(path, "w") as f:
        for i in range(LINES):
            mark = DOWN_MARK if i == down else UP_MARK if i == up else ""
            f.write(f"{mark}{i:07d} {filler[i % 29:i % 29 + 60]}\n")


def script_for(work, path):
    script = os.path.join(work, "scroll.qz")
    with open(script, "w") as f:
        f.write('OBJECT=SUBMENU\n TITEL="~A~nzeigen"\n ENTRY="Text",1\nEND\n'
                f'OBJECT=LIST\n NR=1\n FILE="{path}"\nEND\n')
    return script


def send(program, keys, needle):
    """Writes the keys a few at a time, reading the output meanwhile so that
    neither side blocks; the seconds until the output holds needle."""
    program.out = b""
    since = time.monotonic()
    for at in range(0, len(keys), 64 * len(PGDN)):
        os.write(program.fd, keys[at:at + 64 * len(PGDN)])
        while select.select([program.fd], [], [], 0)[0] and program.read_some(0):
            pass
    return program.wait_for(needle.encode(), since)


def one_run(build, script, pages):
    env = {"TERM": "xterm-256color", "LANG": "C.UTF-8", "LC_ALL": "C.UTF-8"}
    program = PtyProgram([os.path.join(build, "qzapp"), script], env)
    try:
        program.wait_for(b"F10", time.monotonic(), 10)
        program.quiet()
        program.keys(b"\x1ba\r")
        program.wait_for(b"0000000", time.monotonic(), 10)
        program.quiet()
        down = send(program, PGDN * pages, DOWN_MARK)
        up = send(program, PGUP * BACK, UP_MARK)
        return down, up
    finally:
        program.close()


def spread(values):
    ordered = sorted(values)
    return (f"{ordered[int(0.1 * len(ordered))]:.3f}-"
            f"{ordered[min(len(ordered) - 1, int(0.9 * len(ordered)))]:.3f}")


def main():
    build, base = sys.argv[1], sys.argv[2]
    rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 11
    pages = int(sys.argv[4]) if len(sys.argv) > 4 else 1500
    with tempfile.TemporaryDirectory(prefix="qz-scroll-") as work:
        path = os.path.join(work, "text.txt")
        write_file(path, pages)
        script = script_for(work, path)
        builds = {"this build": build, "base": base}
        times = {name: ([], []) for name in builds}
        for name, b in builds.items():
            one_run(b, script, pages)  # warms the page cache and the binary
        for _ in range(rounds):
            for name, b in builds.items():
                down, up = one_run(b, script, pages)
                times[name][0].append(down)
                times[name][1].append(up)
    print(f"{rounds} rounds; seconds, median (10th-90th percentile), "
          f"and the median per-round ratio to base")
    for what, i, keys in (("PgDn, blocks read", 0, pages), ("PgUp, blocks held", 1, BACK)):
        for name in builds:
            own = times[name][i]
            ratios = [t / b for t, b in zip(own, times["base"][i])]
            print(f"{what:18s} x{keys:5d} {name:10s} {statistics.median(own):.3f} "
                  f"({spread(own)})  ratio {statistics.median(ratios):.2f} ({spread(ratios)})")


main()
