#!/usr/bin/env python3
"""Opening a 1M-line file and showing its last line in a real terminal (tmux,
80 x 25): qzapp's LIST (menu, Enter, Ctrl-PgDn) against `vim -R` (G) and
`less -N` (G), side by side in one run. The time runs from starting the
program until the file's last line is on the screen.
Usage: bench/viewer_vs_pagers.py BUILD_DIR [RUNS]   (make_text_file from a QZ_BENCH build)
"""

import os
import shutil
import statistics
import subprocess
import sys
import time

MARK = "ENDE-DER-DATEI"
SERVER = "qz-bench-pagers"


def tmux(*args):
    return subprocess.run(["tmux", "-L", SERVER, *args], capture_output=True, text=True)


def time_until_last_line(command, keys, timeout=60.0):
    tmux("kill-server")
    start = time.monotonic()
    tmux("new-session", "-d", "-s", "b", "-x", "80", "-y", "25",
         f"env TERM=xterm-256color LANG=C.UTF-8 {command}")
    for k, wait_for in keys:
        while wait_for and wait_for not in tmux("capture-pane", "-p", "-t", "b").stdout:
            if time.monotonic() - start > timeout:
                return None
            time.sleep(0.005)
        tmux("send-keys", "-t", "b", k)
    while MARK not in tmux("capture-pane", "-p", "-t", "b").stdout:
        if time.monotonic() - start > timeout:
            return None
        time.sleep(0.005)
    elapsed = time.monotonic() - start
    tmux("kill-server")
    return elapsed


def main():
    build = sys.argv[1]
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    work = "/tmp/qz-bench"
    os.makedirs(work, exist_ok=True)
    text = os.path.join(work, "pagers-1000000.txt")
    if not os.path.exists(text):
        subprocess.run([os.path.join(build, "bench", "make_text_file"), "1000000", text], check=True)
        with open(text, "a") as f:
            f.write(MARK + "\r\n")
    script = os.path.join(work, "pagers.qz")
    with open(script, "w") as f:
        f.write(f'OBJECT=SUBMENU\n TITEL="~A~nzeigen"\n ENTRY="Text",1\nEND\n'
                f'OBJECT=LIST\n NR=1\n FILE="{text}"\nEND\n')
    programs = {
        "qzapp LIST": (f"{os.path.join(build, 'qzapp')} {script}",
                       [("M-a", "F10"), ("Enter", "Text"), ("C-PgDn", "╗")]),
        "vim -R": (f"vim -R -u NONE -n {text}", [("G", "~" if False else "")]),
        "less -N": (f"less -N {text}", [("G", "")]),
    }
    results = {}
    for name, (command, keys) in programs.items():
        if shutil.which(command.split()[0]) is None and not os.path.exists(command.split()[0]):
            print(f"{name}: not installed")
            continue
        times = [time_until_last_line(command, keys) for _ in range(runs)]
        times = [t for t in times if t is not None]
        results[name] = statistics.median(times) if times else None
        print(f"{name:12} median {results[name]:.3f} s over {len(times)} runs")
    base = results.get("qzapp LIST")
    for name, t in results.items():
        if base and t and name != "qzapp LIST":
            print(f"qzapp is {t / base:.1f}x faster than {name}")


if __name__ == "__main__":
    main()
