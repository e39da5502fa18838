"""Every program ends with the codes that its manual page gives under EXIT STATUS.

A table of calls, at least one for each code, is run against the programs,
and the codes of each page's EXIT STATUS section must be those of the table:
a code that a page names and no call reaches, or a call that ends with a code
the page does not name, fails.

    exit_status_test.py BIN_DIR MAN_DIR

MAN_DIR holds the pages as in the source tree (qzapp.1) or as installed
(man1/qzapp.1.gz). The pages of another language in a folder of MAN_DIR
(de/qzapp.1, de/man1/qzapp.1.gz) are held to the same codes where they
exist, their section named as there (EXIT-STATUS). With QZ_SANITIZE set, the calls that need a small memory
limit are left out: the sanitizers cannot run under one.
"""

import gzip
import os
import re
import struct
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../support"))
from scratch_dir import ScratchDir  # noqa: E402

EXAMPLES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "examples")

# (program, shell arguments, exit code, the page's name for it). The page
# names an error number "n"; those calls give the number they must end with.
CALLS = [
    ("qzapp", "--version", 0, "0"),
    ("qzapp", "", 1, "1"),
    ("qzapp", "-x demo.qz", 1, "1"),
    ("qzapp", "demo.qz", 1, "1"),  # no terminal
    ("qzapp", "--help >/dev/full", 1, "1"),
    ("qzapp", ".", 21, "n"),
    ("qzapp", "huge.qz", 12, "12"),
    ("qzcode", "encode demo.qz coded.qz", 0, "0"),
    ("qzcode", "encode uncodable.qz out.qz", 1, "1"),
    ("qzcode", "decode demo.qz out.qz", 1, "1"),
    ("qzcode", "encode demo.qz", 2, "2"),
    ("qzcode", "-x encode demo.qz out.qz", 2, "2"),
    ("qzcode", "encode . out.qz", 21, "n"),
    ("qzcode", "--version >/dev/full", 28, "n"),
    ("qzcode", "encode huge.qz out.qz", 12, "n"),
    ("qzcheck", "demo.qz", 0, "0"),
    ("qzcheck", "findings.qz", 1, "1"),
    ("qzcheck", "missing.qz", 2, "2"),
    ("qzcheck", "", 2, "2"),
    ("qzcheck", "--bogus demo.qz", 2, "2"),
    ("qzcheck", "findings.qz >/dev/full", 2, "2"),
    ("qzcheck", "huge.qz", 2, "2"),
    ("qzdbf", "kunden.dbf", 0, "0"),
    ("qzdbf", "missing.dbf", 1, "1"),
    ("qzdbf", "", 2, "2"),
    ("qzdbf", "--codepage=4711 kunden.dbf", 2, "2"),
    ("qzdbf", "--sort --field '\"NAME\":200' big.dbf", 3, "3"),
    ("qzdbf", "kunden.dbf >/dev/full", 4, "4"),
    ("qzdbf", "--help >/dev/full", 4, "4"),
]

# The files of the calls that need a memory limit, and the limit in KiB.
MEMORY_LIMITS_KIB = {"big.dbf": 150000, "huge.qz": 80000}


def memory_limit(args):
    """The limit of a call in KiB, or None."""
    return next((kib for name, kib in MEMORY_LIMITS_KIB.items() if name in args), None)


def page_text(man_dir, program):
    """The page's text, or None where man_dir has none."""
    for path in (os.path.join(man_dir, program + ".1"),
                 os.path.join(man_dir, "man1", program + ".1.gz")):
        if os.path.exists(path):
            opener = gzip.open if path.endswith(".gz") else open
            with opener(path, "rt", encoding="utf-8") as f:
                return f.read()
    return None


def language_dirs(man_dir):
    """The folders of the other languages' pages: de/ and the like."""
    return [os.path.join(man_dir, d) for d in sorted(os.listdir(man_dir))
            if re.fullmatch(r"[a-z]{2}(_[A-Z]{2})?", d) and os.path.isdir(os.path.join(man_dir, d))]


def page_codes(text):
    """The codes of the EXIT STATUS section: the tag line after each .TP."""
    section = re.search(r"^\.SH \"?EXIT[ -]STATUS\"?\n(.*?)(?=^\.SH )", text, re.M | re.S)
    if not section:
        return None
    tags = re.findall(r"^\.TP\n\.[BI]R? (\S+)", section.group(1), re.M)
    return set(tags)


def big_sparse_table(path):
    """A table of 400,000 empty records in a sparse file, whose lines of 200
    columns go beyond the memory budget under the limit."""
    count, width = 400000, 200
    header_len = 32 + 32 + 1
    header = struct.pack("<BBBBIHH20x", 3, 126, 12, 25, count, header_len, 1 + width)
    field = b"NAME".ljust(11, b"\0") + b"C" + b"\0" * 4 + bytes([width, 0]) + b"\0" * 14
    with open(path, "wb") as f:
        f.write(header + field + b"\r")
        f.truncate(header_len + count * (1 + width))


def huge_script(path):
    """A script of 8 Mi empty lines, in a sparse file of 63 MiB (under the
    64 MiB that a script may have): under its limit, neither its lines nor
    its bytes fit."""
    with open(path, "wb") as f:
        f.write(b"\n" * (8 << 20))
        f.truncate(63 << 20)


def fixtures(directory):
    with open(os.path.join(EXAMPLES, "demo.qz"), "rb") as f:
        demo = f.read()
    files = {
        "demo.qz": demo,
        "uncodable.qz": b"x\x08y\n",
        "findings.qz": b"OBJECT=INFO\nEND\n",
    }
    with open(os.path.join(EXAMPLES, "kunden.dbf"), "rb") as f:
        files["kunden.dbf"] = f.read()
    for name, data in files.items():
        with open(os.path.join(directory, name), "wb") as f:
            f.write(data)
    big_sparse_table(os.path.join(directory, "big.dbf"))
    huge_script(os.path.join(directory, "huge.qz"))


def run(bin_dir, directory, program, args):
    command = f"{os.path.join(bin_dir, program)} {args}"
    limit = memory_limit(args)
    if limit is not None:
        command = f"ulimit -v {limit}; {command}"
    # The output goes nowhere, unless the call sends it somewhere itself.
    sink = "" if ">" in args else " >/dev/null"
    # qzcheck finds the files that the demo names in the demo's own folder.
    cwd = EXAMPLES if program == "qzcheck" and args == "demo.qz" else directory
    # A session of its own: no controlling terminal that qzapp could take.
    p = subprocess.run(["sh", "-c", command + sink + " 2>/dev/null"], cwd=cwd,
                       stdin=subprocess.DEVNULL, timeout=60, start_new_session=True)
    return p.returncode


def main():
    bin_dir, man_dir = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    sanitized = bool(os.environ.get("QZ_SANITIZE"))
    failures = []
    with ScratchDir() as directory:
        fixtures(directory)
        for program in ("qzapp", "qzcode", "qzcheck", "qzdbf"):
            calls = [c for c in CALLS if c[0] == program]
            reached = {c[3] for c in calls}
            pages = [(man_dir, page_text(man_dir, program))]
            pages += [(d, page_text(d, program)) for d in language_dirs(man_dir)]
            for folder, text in pages:
                where = f"{program}(1) in {folder}"
                if text is None:
                    if folder == man_dir:
                        failures.append(f"{where}: no such page")
                    continue
                codes = page_codes(text)
                if codes is None:
                    failures.append(f"{where}: no EXIT STATUS section")
                elif codes != reached:
                    failures.append(f"{where} names the codes {sorted(codes)}, "
                                    f"the calls reach {sorted(reached)}")
            for _, args, code, _ in calls:
                if sanitized and memory_limit(args) is not None:
                    continue
                got = run(bin_dir, directory, program, args)
                if got != code:
                    failures.append(f"{program} {args}: exit code {got}, not {code}")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
