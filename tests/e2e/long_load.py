"""A load that takes long, for the tests and the benchmark of stopping it:
a table view of a sparse table whose records are holes."""

import os
import time

from tmux_harness import check


def sparse_table(path, size, fields=1):
    """A table of 250-character fields (A, B, ...) whose records are a hole
    of size bytes: every record reads as NUL bytes, fast, and none takes disk
    space."""
    field = b"".join(bytes([ord("A") + i]).ljust(11, b"\0") + b"C" + b"\0" * 4 + bytes([250]) +
                     b"\0" * 15 for i in range(fields))
    header_len = 32 + 32 * fields + 1
    record_len = 1 + 250 * fields
    count = min((size - header_len) // record_len, 0xFFFFFFFF)
    header = (bytes([3, 124, 5, 17]) + count.to_bytes(4, "little") +
              header_len.to_bytes(2, "little") + record_len.to_bytes(2, "little") +
              b"\0" * 20)
    with open(path, "wb") as f:
        f.write(header + field + b"\r")
        f.truncate(size)


def load_script(path):
    # A condition no record meets: the load reads the whole table and keeps nothing.
    return "\n".join([
        'OBJECT=SUBMENU', '  TITEL="~T~abellen"', '  ENTRY="Groß",1', "END",
        "OBJECT=DBFVIEW", "  NR=1", f'  FILE="{path}"', '  FIELD="A":10',
        '  COND="A"="nie"', "END", ""])


def start_long_load(s):
    table = s.path("gross.dbf")
    sparse_table(table, 64 << 30)
    s.start_qzapp(s.write("gross.qz", load_script(table)))
    s.wait_for("F10 Menü")
    s.keys("M-t")
    s.wait_for("Groß")
    s.keys("Enter")
    time.sleep(0.5)
    pid = s.pid_of()
    check(pid is not None and not os.path.exists(s.rc_file), "the load should still run")
    return pid
