#!/usr/bin/env python3
"""The text viewer on big files in a real terminal (tmux, 80 x 25), against
less and vim, taken in turn round by round so that the machine's load meets
all alike. The files are written fresh for the run: 1M lines (80 MB), 10M
lines (800 MB) and about 10 GB (the 10M-line file thirteen times over), each
with a first and a last line that mark it.

Measured, from the key that opens the file to the screen that shows what
was asked for (qzapp: Alt-A and Enter on a waiting menu; a pager: its
start):
  - the first screen of each file, in tmux, and for qzapp in a bare pty
    too (its first line and the whole window, up to its last line);
  - what the harness itself costs: Alt-A on the waiting menu, which draws
    only its small pull-down, in tmux and in the pty;
  - the last line (qzapp: Ctrl-PgDn typed ahead; less -N / less / vim -R: G);
  - a Down key while qzapp indexes the 10 GB file, against the same key on
    the indexed 1M-line file (what the harness itself costs);
  - qzapp's peak memory for the 10 GB file, indexed to its end
    (/usr/bin/time -v).
Prints medians with the spread (min..max).
Usage: bench/viewer_big_files.py BUILD_DIR [ROUNDS] [WORK_DIR]
       (make_text_file from a QZ_BENCH build)
"""

import os
import shutil
import statistics
import subprocess
import sys
import time

from pty_screen import PtyProgram

FIRST = "ANFANG-DER-DATEI"
LAST = "ENDE-DER-DATEI"
PULL_DOWN = "Text"
# The window shows 21 lines; the last of them is drawn last.
WINDOW_ROWS = 21
SERVER = f"qz-bench-big-{os.getpid()}"


def tmux(*args):
    return subprocess.run(["tmux", "-L", SERVER, *args], capture_output=True, text=True)


def screen():
    return tmux("capture-pane", "-p", "-t", "b:run").stdout


def start(command):
    tmux("kill-window", "-t", "b:run")
    tmux("new-window", "-d", "-t", "b:", "-n", "run",
         f"env TERM=xterm-256color LANG=C.UTF-8 {command}")


def wait_for(needle, since, timeout=120.0):
    while needle not in screen():
        if time.monotonic() - since > timeout:
            return None
        time.sleep(0.001)
    return time.monotonic() - since


def write_files(build, work):
    make = os.path.join(build, "bench", "make_text_file")
    files = {}
    for name, lines in (("1M", 1000000), ("10M", 10000000)):
        path = os.path.join(work, f"big-{name}.txt")
        body = path + ".body"
        subprocess.run([make, str(lines), body], check=True)
        with open(path, "wb") as out, open(body, "rb") as f:
            out.write(FIRST.encode() + b"\r\n")
            shutil.copyfileobj(f, out, 1 << 22)
            out.write(LAST.encode() + b"\r\n")
        os.remove(body)
        files[name] = path
    path = os.path.join(work, "big-10G.txt")
    with open(path, "wb") as out:
        out.write(FIRST.encode() + b"\r\n")
        for _ in range(13):
            with open(files["10M"], "rb") as f:
                f.readline()
                shutil.copyfileobj(f, out, 1 << 22)
        out.write(LAST.encode() + b"\r\n")
    files["10G"] = path
    return files


def script_for(work, path):
    script = os.path.join(work, os.path.basename(path) + ".qz")
    with open(script, "w") as f:
        f.write(f'OBJECT=SUBMENU\n TITEL="~A~nzeigen"\n ENTRY="Text",1\nEND\n'
                f'OBJECT=LIST\n NR=1\n FILE="{path}"\nEND\n')
    return script


def qzapp_time(build, script, keys, needle):
    """From the keys that open the file on a waiting menu to the needle on the screen."""
    start(f"{os.path.join(build, 'qzapp')} {script}")
    if wait_for("F10", time.monotonic(), 10) is None:
        return None
    since = time.monotonic()
    tmux("send-keys", "-t", "b:run", *keys)
    return wait_for(needle, since)


def last_row_text(path):
    """The start of the last line that the first screen shows."""
    with open(path, "rb") as f:
        for _ in range(WINDOW_ROWS):
            line = f.readline()
    return line[:15].decode()


def menu_key_time(build, script):
    """Alt-A on the waiting menu: only the small pull-down is drawn."""
    start(f"{os.path.join(build, 'qzapp')} {script}")
    if wait_for("F10", time.monotonic(), 10) is None:
        return None
    since = time.monotonic()
    tmux("send-keys", "-t", "b:run", "M-a")
    return wait_for(PULL_DOWN, since)


def pty_times(build, script, keys, needles):
    """The keys written to qzapp in a pty, on its waiting menu: the time to
    each needle in its output, in turn."""
    env = {"TERM": "xterm-256color", "LANG": "C.UTF-8", "LC_ALL": "C.UTF-8"}
    program = PtyProgram([os.path.join(build, "qzapp"), script], env)
    try:
        if program.wait_for(b"F10", time.monotonic(), 10) is None:
            return [None] * len(needles)
        program.quiet()
        since = program.keys(keys)
        return [program.wait_for(n.encode(), since) for n in needles]
    finally:
        program.close()


def pager_time(command, keys, needle, timeout=120.0):
    since = time.monotonic()
    start(command)
    if keys:
        tmux("send-keys", "-t", "b:run", *keys)
    return wait_for(needle, since, timeout)


def key_times(build, script, count=30):
    """Down keys on the open view: the time until the screen shows each."""
    start(f"{os.path.join(build, 'qzapp')} {script}")
    wait_for("F10", time.monotonic(), 10)
    tmux("send-keys", "-t", "b:run", "M-a", "Enter")
    wait_for(FIRST, time.monotonic())
    times = []
    for _ in range(count):
        before = screen().splitlines()[2:23]
        since = time.monotonic()
        tmux("send-keys", "-t", "b:run", "Down")
        while screen().splitlines()[2:23] == before and time.monotonic() - since < 2:
            time.sleep(0.0005)
        times.append(time.monotonic() - since)
    return times


def peak_memory_kb(build, script, work):
    out = os.path.join(work, "time-v.txt")
    start(f"/usr/bin/time -v -o {out} {os.path.join(build, 'qzapp')} {script}")
    wait_for("F10", time.monotonic(), 10)
    tmux("send-keys", "-t", "b:run", "M-a", "Enter", "C-PgDn")
    wait_for(LAST, time.monotonic())
    since = time.monotonic()
    while "%" in screen().splitlines()[1] and time.monotonic() - since < 600:
        time.sleep(0.2)
    tmux("send-keys", "-t", "b:run", "Escape", "M-x")
    while not os.path.exists(out) or "Maximum resident" not in open(out).read():
        time.sleep(0.1)
        if time.monotonic() - since > 620:
            return None
    for line in open(out):
        if "Maximum resident" in line:
            return int(line.split()[-1])
    return None


def spread(ts):
    ms = sorted(t * 1000 for t in ts)
    p99 = ms[min(len(ms) - 1, int(len(ms) * 0.99))]
    return f"median {statistics.median(ms):8.1f} ms  ({ms[0]:.1f}..{ms[-1]:.1f}, p99 {p99:.1f}, n={len(ms)})"


def main():
    build = sys.argv[1]
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    work = sys.argv[3] if len(sys.argv) > 3 else "/tmp/qz-bench-big"
    os.makedirs(work, exist_ok=True)
    files = write_files(build, work)
    scripts = {name: script_for(work, path) for name, path in files.items()}
    tmux("kill-server")
    tmux("new-session", "-d", "-s", "b", "-x", "80", "-y", "25", "sleep 3600")
    measures = {}

    def note(what, t):
        if t is not None:
            measures.setdefault(what, []).append(t)

    try:
        for _ in range(rounds):
            note("harness: Alt-A, tmux", menu_key_time(build, scripts["1M"]))
            note("harness: Alt-A, pty", pty_times(build, scripts["1M"], b"\x1ba", [PULL_DOWN])[0])
            for name, path in files.items():
                note(f"first screen {name:3}  qzapp", qzapp_time(build, scripts[name],
                                                                 ["M-a", "Enter"], FIRST))
                line, window = pty_times(build, scripts[name], b"\x1ba\r",
                                         [FIRST, last_row_text(path)])
                note(f"first screen {name:3}  qzapp pty", line)
                note(f"first window {name:3}  qzapp pty", window)
                note(f"first screen {name:3}  less", pager_time(f"less {path}", [], FIRST))
                if name != "10G":
                    note(f"first screen {name:3}  vim -R",
                         pager_time(f"vim -R -u NONE -n {path}", [], FIRST))
            note("last line 1M   qzapp",
                 qzapp_time(build, scripts["1M"], ["M-a", "Enter", "C-PgDn"], LAST))
            note("last line 1M   less -N", pager_time(f"less -N {files['1M']}", ["G"], LAST))
            note("last line 1M   vim -R",
                 pager_time(f"vim -R -u NONE -n {files['1M']}", ["G"], LAST))
            note("last line 10G  qzapp",
                 qzapp_time(build, scripts["10G"], ["M-a", "Enter", "C-PgDn"], LAST))
            note("last line 10G  less", pager_time(f"less {files['10G']}", ["G"], LAST))
        for what, ts in measures.items():
            print(f"{what:28} {spread(ts)}")
        print(f"{'Down key, indexing 10G':28} {spread(key_times(build, scripts['10G']))}")
        print(f"{'Down key, 1M indexed':28} {spread(key_times(build, scripts['1M']))}")
        kb = peak_memory_kb(build, scripts["10G"], work)
        if kb is not None:
            print(f"peak memory, 10G indexed:    {kb / 1024:.1f} MB")
    finally:
        tmux("kill-server")
    for what in ("last line 1M   less -N", "last line 1M   vim -R", "last line 10G  less"):
        base = "last line 1M   qzapp" if "1M" in what else "last line 10G  qzapp"
        if what in measures and base in measures:
            ratios = sorted(p / q for p, q in zip(measures[what], measures[base]))
            print(f"{what} / qzapp: median {statistics.median(ratios):.2f}x "
                  f"({ratios[0]:.2f}..{ratios[-1]:.2f})")


if __name__ == "__main__":
    main()
