#!/usr/bin/python3
"""Every record of a table as CSV with python3-dbf's own export, as a peer
for comparison.
Usage: dbf_export_python.py FILE OUT"""
import sys

import dbf

table = dbf.Table(sys.argv[1], codepage="cp437")
table.open(dbf.READ_ONLY)
dbf.export(table, sys.argv[2], header=False, encoding="utf-8")
