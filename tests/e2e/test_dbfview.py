"""The table view end to end: a real dBASE table in its code page, sorted, scrolled sideways,
closed; a table that is not there is reported."""

import os
import shutil
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(__file__))
from long_load import sparse_table, start_long_load  # noqa: E402
from tmux_harness import (QZAPP, Session, Skipped, check, run_tests,  # noqa: E402
                          shared_fixture, uses_shared_fixtures)

QZDBF = os.path.join(os.path.dirname(os.path.abspath(QZAPP)), "qzdbf")
FIELD = '"REGN":5,"NAME_B":40'


def script_for(path):
    return "\n".join([
        'OBJECT=SUBMENU', '  TITEL="~T~abellen"', '  ENTRY="Banken",1', "END",
        "OBJECT=DBFVIEW", "  NR=1", "  SIZE=0,0,80,23", f'  FILE="{path}"',
        f"  FIELD={FIELD}", "  SORT=ON", "  CODEPAGE=866", "END", ""])


def open_view(s, path):
    s.start_qzapp(s.write("banken.qz", script_for(path)))
    s.wait_for("F10 Menü")
    s.keys("M-t")
    s.wait_for("Banken")
    s.keys("Enter")


def list_rows(s, count):
    """The list's text on screen: desktop row 2 on, after the leading blank."""
    return [row[4:76].rstrip() for row in s.screen()[3:3 + count]]


@uses_shared_fixtures
def test_real_table_in_its_code_page():
    table = shared_fixture("dbf/cbrf_122019N1.dbf")
    with Session() as s:
        shutil.copy(table, s.path("banken.dbf"))
        expected = subprocess.run(
            [QZDBF, "--field", FIELD, "--sort", "--codepage", "866", s.path("banken.dbf")],
            check=True, capture_output=True, text=True).stdout.splitlines()
        check(len(expected) > 20, f"qzdbf gave {len(expected)} lines")
        check(any("Банк" in line for line in expected), "Cyrillic in the table")
        open_view(s, s.path("banken"))  # the reader appends .dbf
        s.wait_for(expected[0].strip()[:20])
        rows = list_rows(s, 15)
        check(rows == [line[:72].rstrip() for line in expected[:15]],
              f"rows: {rows!r} expected: {expected[:15]!r}")
        check(s.path("banken") in s.screen()[1], f"title: {s.screen()[1]!r}")
        check("Zurück" in s.screen()[21], f"button row: {s.screen()[21]!r}")
        # Right moves the lines one place left, Ctrl-Right ten.
        s.keys("Right")
        s.wait_for(expected[0][1:21].strip())
        check(list_rows(s, 1)[0] == expected[0][1:73].rstrip(), f"after Right: {s.screen()[3]!r}")
        s.keys("C-Right")
        check(list_rows(s, 1)[0] == expected[0][11:83].rstrip(),
              f"after Ctrl-Right: {s.screen()[3]!r}")
        s.keys("Down", "Down")
        check(list_rows(s, 3)[2] == expected[2][11:83].rstrip(), f"third row: {s.screen()[5]!r}")
        s.keys("Escape")
        s.wait_gone("Zurück")
        s.keys("M-x")
        check(s.exit_code() == 0, "exit code")


def test_missing_table_is_reported():
    with Session() as s:
        open_view(s, s.path("fehlt"))
        s.wait_for("nicht öffnen")
        check("Kann Datei" in s.screen_text(), f"screen: {s.screen_text()}")
        check("Zurück" not in s.screen_text(), "no empty view behind the message")
        s.keys("Enter")
        s.wait_gone("nicht öffnen")
        s.keys("M-x")
        check(s.exit_code() == 0, "exit code")


def test_sigterm_during_a_load_ends_the_program_at_once():
    with Session() as s:
        pid = start_long_load(s)
        sent = time.monotonic()
        os.kill(pid, signal.SIGTERM)
        code = s.exit_code(timeout=5)
        took = time.monotonic() - sent
        check(code == 128 + signal.SIGTERM, f"exit code {code}")
        check(took < 1.0, f"SIGTERM took {took:.2f} s")
        check(s.pane_modes_restored(), f"terminal modes: {s.pane_modes()}")
        check(s.terminal_is_sane(), "terminal not restored after SIGTERM")


def test_esc_during_a_load_cancels_it():
    with Session() as s:
        start_long_load(s)
        sent = time.monotonic()
        s.keys("Escape")
        s.wait_for("Abgebrochen", timeout=2)
        took = time.monotonic() - sent
        check(took < 1.0, f"Esc took {took:.2f} s")
        s.keys("Enter")
        s.wait_for("Zurück")
        s.keys("Escape")
        s.wait_gone("Zurück")
        s.keys("M-x")
        check(s.exit_code() == 0, "Alt-X after the load")


def test_progress_window_on_a_long_load_and_esc_in_it():
    with Session() as s:
        # Two million records of 1001 bytes, each a hole that reads as blanks:
        # some seconds of reading.
        table = s.path("kunden.dbf")
        sparse_table(table, 32 + 4 * 32 + 1 + 2_000_000 * 1001, fields=4)
        s.start_qzapp(s.write("kunden.qz", "\n".join([
            'OBJECT=SUBMENU', '  TITEL="~T~abellen"', '  ENTRY="Kunden",1', "END",
            "OBJECT=DBFVIEW", "  NR=1", f'  FILE="{table}"', '  FIELD="A":10', "END", ""])))
        s.wait_for("F10 Menü")
        before = s.screen()
        s.keys("M-t")
        s.wait_for("Kunden")
        s.keys("Enter")
        s.wait_for("Bitte warten", timeout=3)
        first = s.screen_text()
        check("Lese " in first and "kunden.dbf" in first and "Esc bricht ab." in first,
              f"progress window:\n{first}")
        check(" von 2.000.000" in first, f"count:\n{first}")
        # The bar's first full cell comes at 1/38 of the work, which a slow
        # build may not have reached when the window first shows.
        s.wait_for("█", timeout=5)
        heading = [line for line in s.screen() if "Lese " in line]
        # A loaded machine running a sanitizer build reads slowly: the line
        # must change, however long that takes within a few seconds.
        deadline = time.monotonic() + 3
        later = heading
        while later == heading and time.monotonic() < deadline:
            time.sleep(0.05)
            later = [line for line in s.screen() if "Lese " in line]
        check(later and later != heading, f"no progress: {heading!r} then {later!r}")
        s.keys("Escape")
        s.wait_for("Abgebrochen: nur die ersten", timeout=2)
        check("Bitte warten" not in s.screen_text(), "the progress window stayed")
        s.keys("Enter")
        s.wait_for("Zurück")
        s.keys("Escape")
        s.wait_gone("Zurück")
        time.sleep(0.3)
        check(s.screen() == before, f"screen not whole again:\n{s.screen_text()}")
        s.keys("M-x")
        check(s.exit_code() == 0, "Alt-X after the load")


def test_a_table_beyond_a_small_address_space_limit_is_shown_incomplete():
    if os.environ.get("QZ_SANITIZE"):
        raise Skipped("the sanitizers cannot run under a memory limit")
    with Session() as s:
        # 300,000 records of 250 blanks: far more than 50 MB leave beside
        # the libraries.
        table = s.path("kunden.dbf")
        sparse_table(table, 32 + 32 + 1 + 300_000 * 251)
        s.start_qzapp(s.write("kunden.qz", "\n".join([
            'OBJECT=SUBMENU', '  TITEL="~T~abellen"', '  ENTRY="Kunden",1', "END",
            "OBJECT=DBFVIEW", "  NR=1", f'  FILE="{table}"', '  FIELD="A":200', "END", ""])),
            prefix="ulimit -v 50000; ")
        s.wait_for("F10 Menü")
        s.keys("M-t")
        s.wait_for("Kunden")
        s.keys("Enter")
        s.wait_for("unvollständig", timeout=10)
        s.keys("Enter")
        s.wait_for("Zurück")
        s.keys("Escape")
        s.wait_gone("Zurück")
        s.keys("M-x")
        check(s.exit_code() == 0, "Alt-X after the incomplete view")


run_tests(globals())
