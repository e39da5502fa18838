#!/usr/bin/env python3
"""How long a DBFVIEW takes to open in a real terminal (tmux) against qzdbf
printing the same view, taken in turn: from Enter on the menu entry until
the view's first line is on screen, and qzdbf's whole run; the medians and
the median ratio with its 10th to 90th percentile.
Usage: bench/dbf_view_terminal.py BUILD_DIR TABLE [RUNS]"""
import os
import statistics
import subprocess
import sys
import time

build, table = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
runs = int(sys.argv[3]) if len(sys.argv) > 3 else 3
os.environ["QZAPP"] = os.path.join(build, "qzapp")
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../tests/e2e"))
from tmux_harness import Session  # noqa: E402

FIELD = '"NAME":20,"ORT":15,"PLZ":5,"BETRAG":10,"DATUM":8,"AKTIV":1'
SCRIPT = "\n".join(['OBJECT=SUBMENU', '  TITEL="~T~abelle"', '  ENTRY="Kunden",1', "END",
                    "OBJECT=DBFVIEW", "  NR=1", f'  FILE="{table}"', f"  FIELD={FIELD}",
                    "  SORT=ON", "END", ""])

first = subprocess.run([os.path.join(build, "qzdbf"), "--field", FIELD, "--sort", table],
                       check=True, capture_output=True, text=True).stdout.split("\n", 1)[0]
view_times, tool_times = [], []
with Session() as s:
    s.start_qzapp(s.write("kunden.qz", SCRIPT))
    s.wait_for("F10 Menü")
    for _ in range(runs):
        s.keys("M-t")
        s.wait_for("Kunden")
        started = time.monotonic()
        s.keys("Enter", pause=0)
        s.wait_for(first[:30], timeout=120)
        view_times.append(time.monotonic() - started)
        s.keys("Escape")
        s.wait_gone("Zurück")
        started = time.monotonic()
        subprocess.run([os.path.join(build, "qzdbf"), "--field", FIELD, "--sort", table],
                       check=True, stdout=subprocess.DEVNULL)
        tool_times.append(time.monotonic() - started)
    s.keys("M-x")
ratios = sorted(v / t for v, t in zip(view_times, tool_times))
print(f"view opens in {statistics.median(view_times):.2f} s, qzdbf {statistics.median(tool_times):.2f} s "
      f"(medians of {runs}): ratio {statistics.median(ratios):.2f} "
      f"({ratios[int(0.1 * runs)]:.2f}-{ratios[min(runs - 1, int(0.9 * runs))]:.2f})")
