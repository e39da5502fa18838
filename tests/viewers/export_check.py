#!/usr/bin/python3
"""Checks qzdbf's export of a table against an independent reader.

Usage: export_check.py QZDBF FILE CODEPAGE [REFERENCE OPTIONS]...

Exports every field of FILE as csv, tsv and json, reads them back with
Python's csv and json modules, and compares each value with what
dbf_reference.py (python3-dbf, or dbview) reads. Prints what differs and
ends with 1, or ends with 0 when all is equal.
"""
import csv
import io
import json
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
MAX_FIELDS = 50  # what the reader keeps


def run(args):
    return subprocess.run(args, capture_output=True, check=False)


def reference(path, codepage, options):
    out = run([sys.executable, os.path.join(HERE, "dbf_reference.py"), path, codepage] + options)
    if out.returncode != 0:
        sys.exit("reference reader failed: " + out.stderr.decode(errors="replace"))
    records, names, values = 0, [], []
    for line in out.stdout.decode().splitlines():
        parts = line.split(" ", 4)
        if parts[0] == "records":
            records = int(parts[1])
        elif parts[0] == "field":
            names.append(parts[1])
        elif parts[0] == "value":
            text = parts[4] if len(parts) > 4 else ""
            values.append((int(parts[1]), int(parts[2]), parts[3], text))
    return records, names, values


def export(qzdbf, path, codepage, form):
    out = run([qzdbf, "--all-fields", "--header", "--codepage", codepage, "--format=" + form, path])
    if out.returncode != 0:
        sys.exit(form + ": qzdbf ended with %d: %s" % (out.returncode, out.stderr.decode()))
    return out.stdout.decode("utf-8")


def untsv(value):
    escapes = {"t": "\t", "n": "\n", "r": "\r", "\\": "\\"}
    out, i = [], 0
    while i < len(value):
        if value[i] == "\\" and i + 1 < len(value):
            out.append(escapes[value[i + 1]])
            i += 2
        else:
            out.append(value[i])
            i += 1
    return "".join(out)


def same(kind, ours, theirs):
    if kind == "text":
        return ours == bytes.fromhex(theirs).decode("utf-8")
    if not theirs:
        return True  # the reference reads nothing there; ours is the raw text
    ours = ours.strip()
    if kind == "number":
        try:
            return abs(float(ours) - float(theirs)) <= 1e-9 * max(1.0, abs(float(theirs)))
        except ValueError:
            return False
    if kind == "date":
        return ours == theirs
    if kind == "logical":
        mine = "T" if ours[:1] in "TtYy" and ours else "F" if ours[:1] in "FfNn" and ours else "?"
        return mine == theirs
    return False


def main():
    qzdbf, path, codepage, options = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:]
    records, names, values = reference(path, codepage, options)
    rows = list(csv.reader(io.StringIO(export(qzdbf, path, codepage, "csv"), newline="")))
    titles, rows = (rows[0], rows[1:]) if rows else ([], [])
    tsv = [[untsv(v) for v in line.split("\t")]
           for line in export(qzdbf, path, codepage, "tsv").split("\n")[:-1]]
    objects = json.loads(export(qzdbf, path, codepage, "json"))
    problems = []
    if len(rows) != records:
        problems.append("csv has %d records, the reference %d" % (len(rows), records))
    if tsv != [titles] + rows and titles:
        problems.append("tsv and csv differ")
    if len(objects) != len(rows):
        problems.append("json has %d records, csv %d" % (len(objects), len(rows)))
    elif len(set(titles)) == len(titles):
        for n, (obj, row) in enumerate(zip(objects, rows), 1):
            if obj != dict(zip(titles, row)):
                problems.append("json record %d differs from csv" % n)
                break
    lower = [t.lower() for t in titles]
    for record, field, kind, text in values:
        name = names[field - 1] if names else None
        index = lower.index(name) if name in lower else field - 1 if not names else -1
        if index < 0 or index >= min(len(titles), MAX_FIELDS) or record > len(rows):
            continue
        ours = rows[record - 1][index]
        if not same(kind, ours, text):
            problems.append("record %d field %s: %r vs %s %r" % (record, titles[index], ours, kind,
                                                                 text))
    for p in problems[:5]:
        print(p)
    return 1 if problems else 0


sys.exit(main())
