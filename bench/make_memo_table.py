#!/usr/bin/env python3
"""Writes a dBASE III table with a memo field and its .dbt beside it:
NAME (C 20) and NOTIZ (M), every record with a memo of 40 to 1000 bytes
over one to two blocks, the same on every run.
Usage: make_memo_table.py RECORDS FILE.dbf"""

import random
import struct
import sys

BLOCK = 512
WORDS = ["Anruf", "Lieferung", "Rechnung", "Berlin", "Köln", "pünktlich", "Rabatt", "Lager"]


def main():
    records, path = int(sys.argv[1]), sys.argv[2]
    rng = random.Random(21)
    memo = bytearray(BLOCK)
    rows = bytearray()
    for n in range(records):
        words = [rng.choice(WORDS) for _ in range(rng.randint(5, 120))]
        text = " ".join(words)[:1000].encode("cp437") + b"\r\n" + b"\x1a\x1a"
        block = len(memo) // BLOCK
        memo += text.ljust((len(text) + BLOCK - 1) // BLOCK * BLOCK, b"\0")
        rows += b" " + f"Kunde {n}".encode("ascii").ljust(20) + str(block).rjust(10).encode()
    memo[0:4] = struct.pack("<I", len(memo) // BLOCK)
    header = struct.pack("<B3BIHH", 0x83, 126, 12, 25, records, 32 + 64 + 1, 31)
    header += bytes(17) + bytes([0x01]) + bytes(2)
    for name, kind, length in (("NAME", b"C", 20), ("NOTIZ", b"M", 10)):
        header += name.encode().ljust(11, b"\0") + kind + bytes(4) + bytes([length, 0]) + bytes(14)
    with open(path, "wb") as f:
        f.write(header + b"\r" + rows + b"\x1a")
    with open(path[:-4] + ".dbt", "wb") as f:
        f.write(memo)


if __name__ == "__main__":
    main()
