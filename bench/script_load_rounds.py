#!/usr/bin/env python3
"""Runs the loader and its floor on one script in interleaved rounds and
prints the median time of each and the median ratio to the last program
with its spread (10th to 90th percentile of the per-round ratios), so that
a busy machine moves all alike. The time is the CPU time (user + system) of
the run, which waiting for a busy machine's cores does not lengthen.
Usage: script_load_rounds.py SCRIPT ROUNDS PROGRAM... (the floor last)"""

import os
import statistics
import subprocess
import sys


def run_once(program, script):
    child = subprocess.Popen([program, script], stdout=subprocess.DEVNULL)
    _, status, usage = os.wait4(child.pid, 0)
    child.returncode = os.waitstatus_to_exitcode(status)
    if child.returncode != 0:
        sys.exit(f"{program} failed with {child.returncode}")
    return usage.ru_utime + usage.ru_stime


def percentile(values, p):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(p * len(ordered)))]


def main():
    script, rounds, programs = sys.argv[1], int(sys.argv[2]), sys.argv[3:]
    times = {p: [] for p in programs}
    for p in programs:
        run_once(p, script)  # warm the page cache and the binary
    for _ in range(rounds):
        for p in programs:
            times[p].append(run_once(p, script))
    floor = programs[-1]
    for p in programs:
        ratios = [t / f for t, f in zip(times[p], times[floor])]
        print(f"{p.split('/')[-1]:28s} median {statistics.median(times[p]) * 1000:8.2f} ms"
              f"   ratio to floor {statistics.median(ratios):.2f}"
              f" ({percentile(ratios, 0.1):.2f} to {percentile(ratios, 0.9):.2f})")


main()
