#!/usr/bin/python3
"""The benchmark's table view with python3-dbf: the same columns, conditions
and sort-then-unique, as a peer for comparison.
Usage: dbf_view_python.py FILE [--filter]"""
import sys

import dbf

table = dbf.Table(sys.argv[1], codepage="cp437")
table.open(dbf.READ_ONLY)
filtered = "--filter" in sys.argv
lines = set()
for record in table:
    name = record["name"]
    if filtered and (record["ort"].rstrip(" ") != "Berlin" or "er" not in name):
        continue
    lines.add(" │ ".join((name, record["ort"], record["plz"], str(record["betrag"]),
                          str(record["datum"]), str(record["aktiv"]))))
sys.stdout.write("".join(line + "\n" for line in sorted(lines)))
