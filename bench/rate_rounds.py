#!/usr/bin/env python3
"""Runs commands that print a rate ("... 2.31 GB/s", "... 8200 screens/s")
in interleaved rounds and prints each one's median rate with the spread
over rounds (10th to 90th percentile), and the median of its per-round
ratio to the last command (the floor, or a build to compare with) with
that ratio's spread.
Usage: rate_rounds.py ROUNDS COMMAND... (each one argument, split like a
shell line; the floor or the build compared with last)"""

import re
import shlex
import statistics
import subprocess
import sys

RATE = re.compile(r"([0-9.]+) ([A-Za-z]+/s)")


def rate_of(argv):
    out = subprocess.run(argv, check=True, capture_output=True, text=True).stdout
    found = RATE.findall(out)
    if not found:
        sys.exit(f"{argv[0]} printed no rate: {out!r}")
    return float(found[-1][0]), found[-1][1]


def percentile(values, p):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(p * len(ordered)))]


def spread(values):
    return f"{percentile(values, 0.1):.2f}-{percentile(values, 0.9):.2f}"


def main():
    rounds, commands = int(sys.argv[1]), [shlex.split(c) for c in sys.argv[2:]]
    for argv in commands:
        _, unit = rate_of(argv)  # warms the page cache and the binary
    rates = [[] for _ in commands]
    for _ in range(rounds):
        for i, argv in enumerate(commands):
            rates[i].append(rate_of(argv)[0])
    print(f"{rounds} rounds; {unit} median (10th-90th percentile), ratio to the last")
    for command, own in zip(sys.argv[2:], rates):
        ratios = [r / f for r, f in zip(own, rates[-1])]
        print(f"{command[-60:]:60s} {statistics.median(own):5.2f} ({spread(own)})  "
              f"ratio {statistics.median(ratios):.2f} ({spread(ratios)})")


main()
