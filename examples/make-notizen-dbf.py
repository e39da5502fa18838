# Writes notizen.dbf and its memo file notizen.dbt, the small dBASE III
# table with memo texts of the demo, in code page 437 (language driver
# byte 0x01).
#
#   python3 make-notizen-dbf.py [notizen.dbf]
#
# The output is the same on every run, so the committed files can be
# checked against it.
#
# SPDX-License-Identifier: MIT

import struct
import sys

BLOCK = 512

RECORDS = [  # name, memo text
    ("Müller", "Ruft nur vormittags an.\r\nLieferung an das Lager in München."),
    ("Schäfer", "Zahlt immer pünktlich."),
    ("Weiß", ""),
    ("Berger", "Großkunde seit 1989; Rabatt 5 %.\r\nAnsprechpartner: Klaus Berger."),
]

LAST_UPDATE = (126, 12, 22)  # 2026-12-22, years counted from 1900
CODE_PAGE_437 = 0x01


def memo_bytes():
    """The memo file and the block number of each record's memo (0: none)."""
    out = bytearray(BLOCK)
    out[0:4] = struct.pack("<I", 0)  # next free block, set below
    out[16] = 0x03
    numbers = []
    for _, text in RECORDS:
        if not text:
            numbers.append(0)
            continue
        numbers.append(len(out) // BLOCK)
        data = text.encode("cp437") + b"\x1a\x1a"
        out += data.ljust((len(data) + BLOCK - 1) // BLOCK * BLOCK, b"\0")
    out[0:4] = struct.pack("<I", len(out) // BLOCK)
    return bytes(out), numbers


def table_bytes(numbers):
    fields = [("NAME", "C", 20), ("NOTIZ", "M", 10)]
    record_length = 1 + sum(length for _, _, length in fields)
    header_length = 32 + 32 * len(fields) + 1
    out = bytearray()
    out += struct.pack("<B3BIHH", 0x83, *LAST_UPDATE, len(RECORDS), header_length, record_length)
    out += bytes(17) + bytes([CODE_PAGE_437]) + bytes(2)
    for name, kind, length in fields:
        out += name.encode("ascii").ljust(11, b"\0") + kind.encode("ascii")
        out += bytes(4) + bytes([length, 0]) + bytes(14)
    out += b"\r"
    for (name, _), number in zip(RECORDS, numbers):
        out += b" " + name.encode("cp437").ljust(20, b" ")
        out += (str(number).rjust(10) if number else " " * 10).encode("ascii")
    out += b"\x1a"
    return bytes(out)


if __name__ == "__main__":
    path = sys.argv[1] if len(sys.argv) > 1 else "notizen.dbf"
    memo, numbers = memo_bytes()
    with open(path, "wb") as f:
        f.write(table_bytes(numbers))
    with open(path[:-4] + ".dbt" if path.endswith(".dbf") else path + ".dbt", "wb") as f:
        f.write(memo)
