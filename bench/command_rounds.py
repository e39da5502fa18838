#!/usr/bin/env python3
"""Runs commands in interleaved rounds and prints each one's median CPU time
(user + system, which a busy machine's waiting does not lengthen) and its
median ratio to the last command with the spread of the per-round ratios
(10th to 90th percentile).
Usage: command_rounds.py ROUNDS COMMAND... (each one argument, split like a
shell line; the baseline last)"""

import os
import shlex
import statistics
import subprocess
import sys


def run_once(argv):
    child = subprocess.Popen(argv, stdout=subprocess.DEVNULL)
    _, status, usage = os.wait4(child.pid, 0)
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"{argv[0]} failed")
    return usage.ru_utime + usage.ru_stime


def percentile(values, p):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(p * len(ordered)))]


def main():
    rounds, commands = int(sys.argv[1]), [shlex.split(c) for c in sys.argv[2:]]
    for argv in commands:
        run_once(argv)  # warm the page cache and the binary
    times = [[] for _ in commands]
    for _ in range(rounds):
        for i, argv in enumerate(commands):
            times[i].append(run_once(argv))
    for command, own in zip(sys.argv[2:], times):
        ratios = [t / b for t, b in zip(own, times[-1])]
        print(f"{command[-60:]:60s} median {statistics.median(own) * 1000:8.1f} ms  "
              f"ratio {statistics.median(ratios):.2f} "
              f"({percentile(ratios, 0.1):.2f}-{percentile(ratios, 0.9):.2f})")


main()
