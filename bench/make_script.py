#!/usr/bin/env python3
"""Writes a script of N lines to stdout: SUBMENU sections of a TITEL and many
ENTRY lines, written as authors write them (lower case, blanks around '=')."""

import sys


def main():
    count = int(sys.argv[1])
    lines = []
    while len(lines) < count:
        lines += ["object = submenu", f'  titel = "Menü {len(lines)}"']
        lines += [f'  entry = "Eintrag Nummer {len(lines) + i}", {i % 101}' for i in range(997)]
        lines.append("end")
    sys.stdout.write("\n".join(lines[:count]) + "\n")


main()
