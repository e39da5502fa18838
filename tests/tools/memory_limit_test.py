"""qzdbf under a small limit on its address space: a table whose lines go
beyond what the limit leaves ends with all its lines (0) or, sorted, with
the "incomplete" message and 3, in every output form, never with an
allocation failure (abort, 134). Without a sort nothing is kept: all lines.

    memory_limit_test.py BIN_DIR

The limits are small enough that the libraries and ICU's data take much of
them. With QZ_SANITIZE set there is nothing to check: the sanitizers cannot
run under such a limit.
"""

import os
import struct
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../support"))
from scratch_dir import ScratchDir  # noqa: E402

LIMITS_KIB = (50000, 60000)
FORMATS = ([], ["--sort"], ["--sort=de"], ["--format=csv"], ["--format=json"])
INCOMPLETE = "unvollständig: nicht alle Sätze passen in den Speicher"


def sparse_table(path, count=300000, width=200):
    """count empty records of one field of width blanks, in a sparse file."""
    header_len = 32 + 32 + 1
    header = struct.pack("<BBBBIHH20x", 3, 126, 12, 25, count, header_len, 1 + width)
    field = b"NAME".ljust(11, b"\0") + b"C" + b"\0" * 4 + bytes([width, 0]) + b"\0" * 14
    with open(path, "wb") as f:
        f.write(header + field + b"\r")
        f.truncate(header_len + count * (1 + width))


def main():
    if os.environ.get("QZ_SANITIZE"):
        return 0
    qzdbf = os.path.join(os.path.abspath(sys.argv[1]), "qzdbf")
    failures = []
    with ScratchDir() as directory:
        table = os.path.join(directory, "big.dbf")
        sparse_table(table)
        for limit in LIMITS_KIB:
            for options in FORMATS:
                command = " ".join(['ulimit -v', str(limit), ';', qzdbf, *options, table])
                p = subprocess.run(["sh", "-c", command + " >/dev/null"], capture_output=True,
                                   text=True, timeout=60, stdin=subprocess.DEVNULL)
                sorted_ = any(o.startswith("--sort") for o in options)
                if p.returncode not in ((0, 3) if sorted_ else (0,)) or \
                        (p.returncode == 3) != (INCOMPLETE in p.stderr):
                    failures.append(f"{command}: exit code {p.returncode}, stderr {p.stderr!r}")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
