#!/usr/bin/env python3
"""Opening a 1M-line file and showing its last line in a real terminal (tmux,
80 x 25): qzapp's LIST (Alt-A, Enter, Ctrl-PgDn) against `vim -R` (G) and
`less -N` (G), side by side in one run.

Every program is measured the same way: the tmux server already runs, the
clock starts when the program is started in a fresh pane, all its keys are
typed ahead at once (as a user who knows them types them), and it stops when
the file's last line is on the screen. The server's own start and a wait for
the screen between keys would add the harness's time, not the program's.
Usage: bench/viewer_vs_pagers.py BUILD_DIR [RUNS] [WORK_DIR]
       (make_text_file from a QZ_BENCH build)
"""

import os
import shutil
import statistics
import subprocess
import sys
import time

MARK = "ENDE-DER-DATEI"
SERVER = f"qz-bench-pagers-{os.getpid()}"


def tmux(*args):
    return subprocess.run(["tmux", "-L", SERVER, *args], capture_output=True, text=True)


def screen():
    return tmux("capture-pane", "-p", "-t", "b:run").stdout


def time_until_last_line(command, keys, timeout=60.0):
    tmux("kill-window", "-t", "b:run")
    start = time.monotonic()
    tmux("new-window", "-d", "-t", "b:", "-n", "run",
         f"env TERM=xterm-256color LANG=C.UTF-8 {command}")
    tmux("send-keys", "-t", "b:run", *keys)
    while MARK not in screen():
        if time.monotonic() - start > timeout:
            return None
        time.sleep(0.001)
    return time.monotonic() - start


def main():
    build = sys.argv[1]
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    work = sys.argv[3] if len(sys.argv) > 3 else "/tmp/qz-bench"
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
        "qzapp LIST": (f"{os.path.join(build, 'qzapp')} {script}", ["M-a", "Enter", "C-PgDn"]),
        "vim -R": (f"vim -R -u NONE -n {text}", ["G"]),
        "less -N": (f"less -N {text}", ["G"]),
    }
    subprocess.run(["cat", text], stdout=subprocess.DEVNULL, check=True)  # all from the page cache
    tmux("kill-server")
    tmux("new-session", "-d", "-s", "b", "-x", "80", "-y", "25", "sleep 3600")
    results = {}
    try:
        # Taken in turn, so that a change in the machine's load meets all alike.
        times = {name: [] for name in programs}
        for _ in range(runs):
            for name, (command, keys) in programs.items():
                if shutil.which(command.split()[0]) is None:
                    continue
                t = time_until_last_line(command, keys)
                if t is not None:
                    times[name].append(t)
        for name, ts in times.items():
            if not ts:
                print(f"{name}: not installed or never showed the last line")
                continue
            results[name] = statistics.median(ts)
            print(f"{name:12} median {results[name]:.3f} s over {len(ts)} runs")
    finally:
        tmux("kill-server")
    base = results.get("qzapp LIST")
    for name, t in results.items():
        if base and t and name != "qzapp LIST":
            print(f"qzapp is {t / base:.1f}x faster than {name}")


if __name__ == "__main__":
    main()
