#!/usr/bin/python3
"""Prints a dBASE table's records as python3-dbf reads them, for comparison.

Usage: dbf_reference.py FILE CODEPAGE [--patch-version] [--patch-codepage]
                        [--cumulative-offsets] [--dbview]

Output, one item a line:
  records N
  field NAME TYPE LENGTH
  value RECORD FIELD KIND TEXT     (RECORD from 1, FIELD from 1)
KIND is "text" (TEXT is the hex of the value's UTF-8 without trailing
blanks and NUL bytes), "number", "date" (YYYYMMDD or empty) or "logical" (T, F or ?).
--patch-version reads a dBASE IV table as dBASE III (python3-dbf refuses
dBASE IV by its version byte although the layout is the same);
--patch-codepage clears a language-driver byte that python3-dbf does not
know; --cumulative-offsets places the fields one after the other where the
descriptors' address bytes are wrong (then only text values are printed);
--dbview reads the table with dbview instead (text values only, for tables
that python3-dbf refuses).
"""
import codecs
import datetime
import os
import shutil
import subprocess
import sys

import dbf

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../support"))
from scratch_dir import make_scratch_dir, remove_scratch_dir  # noqa: E402


def decode(raw, codepage):
    try:
        return raw.decode("utf-8")
    except UnicodeDecodeError:
        pass
    out = []
    for i in range(len(raw)):
        b = raw[i:i + 1]
        try:
            out.append(b.decode(codepage))
        except UnicodeDecodeError:
            out.append(b.decode("cp437"))
    return "".join(out)


def read_with_dbview(path, codepage):
    out = subprocess.run(["dbview", "-b", "-D", "-d", "\x1f", path], capture_output=True,
                         check=True).stdout
    lines = out.split(b"\n")
    if lines and lines[-1] == b"":
        lines.pop()
    print("records", len(lines))
    for r, line in enumerate(lines, 1):
        # The first item is the deletion flag.
        for i, raw in enumerate(line.split(b"\x1f")[1:-1], 1):
            text = decode(raw.rstrip(b" \0"), codepage)
            print("value", r, i, "text", text.encode("utf-8").hex())


def main():
    path, page = sys.argv[1], int(sys.argv[2])
    codepage = "cp%d" % page
    codecs.lookup(codepage)
    if "--dbview" in sys.argv:
        return read_with_dbview(path, codepage)
    tmp = None
    if "--patch-version" in sys.argv or "--patch-codepage" in sys.argv:
        tmp = make_scratch_dir()
        copy = os.path.join(tmp, os.path.basename(path))
        shutil.copyfile(path, copy)
        with open(copy, "r+b") as f:
            if "--patch-version" in sys.argv:
                f.write(b"\x03")
            if "--patch-codepage" in sys.argv:
                f.seek(29)
                f.write(b"\x00")
        path = copy
    try:
        table = dbf.Table(path, codepage="cp437", ignore_memos=True)
        table.open(dbf.READ_ONLY)
        names = list(table.field_names)
        print("records", len(table))
        layout = []
        start = 1
        for name in names:
            ftype, fstart, length = table._meta[name][:3]
            if "--cumulative-offsets" in sys.argv:
                fstart = start
            start += length
            layout.append((name, chr(ftype), fstart, length))
            print("field", name, chr(ftype), length)
        for r, record in enumerate(table, 1):
            data = bytes(record._data)
            for i, (name, ftype, fstart, length) in enumerate(layout, 1):
                raw = data[fstart:fstart + length]
                if ftype == "C":
                    text = decode(raw.rstrip(b" \0"), codepage)
                    print("value", r, i, "text", text.encode("utf-8").hex())
                    continue
                if "--cumulative-offsets" in sys.argv:
                    continue
                try:
                    value = record[name]
                except Exception:  # python3-dbf cannot read it: not compared
                    continue
                if ftype in "NF" and (value is None or isinstance(value, (int, float))):
                    print("value", r, i, "number", "" if value is None else repr(value))
                elif ftype == "D" and (value is None or isinstance(value, datetime.date)):
                    print("value", r, i, "date", "" if not value else value.strftime("%Y%m%d"))
                elif ftype == "L":
                    print("value", r, i, "logical", {True: "T", False: "F"}.get(value, "?"))
        table.close()
    finally:
        if tmp:
            remove_scratch_dir(tmp)


main()
