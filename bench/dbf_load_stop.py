#!/usr/bin/env python3
"""How fast a table view's load stops: SIGTERM until the program is gone,
and Esc or Ctrl-C until the "Abgebrochen" notice shows, in a real terminal (tmux),
during the load of a sparse 64 GB table.

    QZAPP=build/qzapp bench/dbf_load_stop.py [ROUNDS]

Prints the median, the 10th and 90th percentile and the largest of each, in
milliseconds. The Esc figure includes the key decoder's 50 ms wait for a
following key, and the screen is read every 10 ms."""

import os
import signal
import statistics
import sys
import time

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "../tests/e2e"))
from long_load import start_long_load  # noqa: E402
from tmux_harness import Session  # noqa: E402


def sigterm_ms():
    with Session() as s:
        pid = start_long_load(s)
        sent = time.monotonic()
        os.kill(pid, signal.SIGTERM)
        while os.path.exists(f"/proc/{pid}") and open(f"/proc/{pid}/stat").read().split()[2] != "Z":
            time.sleep(0.001)
        return (time.monotonic() - sent) * 1000


def key_ms(key):
    with Session() as s:
        start_long_load(s)
        sent = time.monotonic()
        s.text(key, pause=0)
        s.wait_for("Abgebrochen", timeout=5)
        took = (time.monotonic() - sent) * 1000
        os.kill(s.pid_of(), signal.SIGTERM)
        return took


def report(name, values):
    values = sorted(values)
    q = statistics.quantiles(values, n=10, method="inclusive") if len(values) > 1 else values * 9
    print(f"{name}: median {statistics.median(values):.1f} ms, 10th to 90th percentile "
          f"{q[0]:.1f} to {q[-1]:.1f} ms, largest {values[-1]:.1f} ms ({len(values)} rounds)")


rounds = int(sys.argv[1]) if len(sys.argv) > 1 else 10
terms, escs, ctrl_cs = [], [], []
for _ in range(rounds):  # interleaved
    terms.append(sigterm_ms())
    escs.append(key_ms("\x1b"))
    ctrl_cs.append(key_ms("\x03"))
report("SIGTERM until the program is gone", terms)
report("Esc until the notice shows", escs)
report("Ctrl-C until the notice shows", ctrl_cs)
