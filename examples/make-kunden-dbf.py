# Writes kunden.dbf, the small dBASE III table of the demo, with its texts
# in code page 437 (language driver byte 0x01), as DOS programs wrote them.
#
#   python3 make-kunden-dbf.py [kunden.dbf]
#
# The output is the same on every run, so the committed table can be
# checked against it.
#
# SPDX-License-Identifier: MIT

import struct
import sys

FIELDS = [  # name, type, length, decimals
    ("NAME", "C", 20, 0),
    ("VORNAME", "C", 12, 0),
    ("ORT", "C", 15, 0),
    ("PLZ", "C", 5, 0),
    ("UMSATZ", "N", 10, 2),
    ("SEIT", "D", 8, 0),
    ("AKTIV", "L", 1, 0),
]

RECORDS = [
    ("Müller", "Jürgen", "München", "80331", 12500.00, "19930215", True),
    ("Schäfer", "Günther", "Köln", "50667", 830.50, "19950701", True),
    ("Weiß", "Bärbel", "Berlin", "10115", 4711.00, "19911103", True),
    ("Meier", "Anna", "Berlin", "10117", 99.90, "20010520", False),
    ("Berger", "Klaus", "Hamburg", "20095", 15000.00, "19890101", True),
    ("Schulz", "Petra", "Berlin", "10119", 2300.75, "19990930", True),
    ("Köhler", "Jörg", "Düsseldorf", "40213", 560.00, "20050312", False),
    ("Groß", "Ute", "Nürnberg", "90402", 7800.20, "19970414", True),
    ("Fuchs", "Lena", "Hamburg", "20097", 120.00, "20100801", True),
    ("Becker", "Tom", "Berlin", "10178", 3300.00, "19980228", True),
    ("Krämer", "Sören", "Lübeck", "23552", 950.40, "20020606", True),
    ("Neumann", "Erika", "Köln", "50668", 64.00, "20110111", False),
]

LAST_UPDATE = (126, 12, 22)  # 2026-12-22, years counted from 1900
CODE_PAGE_437 = 0x01


def field_bytes(kind, length, decimals, value):
    if kind == "C":
        data = value.encode("cp437")[:length]
        return data.ljust(length, b" ")
    if kind == "N":
        return f"{value:{length}.{decimals}f}".encode("ascii")
    if kind == "D":
        return value.encode("ascii")
    return b"T" if value else b"F"


def table_bytes():
    record_length = 1 + sum(length for _, _, length, _ in FIELDS)
    header_length = 32 + 32 * len(FIELDS) + 1
    out = bytearray()
    out += struct.pack("<B3BIHH", 0x03, *LAST_UPDATE, len(RECORDS), header_length, record_length)
    out += bytes(17) + bytes([CODE_PAGE_437]) + bytes(2)
    for name, kind, length, decimals in FIELDS:
        out += name.encode("ascii").ljust(11, b"\0") + kind.encode("ascii")
        out += bytes(4) + bytes([length, decimals]) + bytes(14)
    out += b"\r"
    for record in RECORDS:
        out += b" "
        for (name, kind, length, decimals), value in zip(FIELDS, record):
            out += field_bytes(kind, length, decimals, value)
    out += b"\x1a"
    return bytes(out)


if __name__ == "__main__":
    path = sys.argv[1] if len(sys.argv) > 1 else "kunden.dbf"
    with open(path, "wb") as f:
        f.write(table_bytes())
