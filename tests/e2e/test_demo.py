"""The demo as a new user starts it from the README: in examples/, qzapp demo.qz."""

import os
import shlex
import sys
import time

sys.path.insert(0, os.path.dirname(__file__))
from tmux_harness import QZAPP, Session, check, run_tests  # noqa: E402

EXAMPLES = os.path.abspath(os.path.join(os.path.dirname(__file__), "../../examples"))


def start_demo(s):
    s.run(f"cd {shlex.quote(EXAMPLES)} && {shlex.quote(os.path.abspath(QZAPP))} demo.qz")
    s.wait_for("F10 Menü")


def choose(s, menu_key, entry_letter_keys):
    """Opens a pull-down with Alt + its letter and chooses an entry by keys."""
    s.keys(menu_key)
    for k in entry_letter_keys:
        s.keys(k)


def test_menus_info_and_exit():
    with Session() as s:
        start_demo(s)
        bar = s.screen()[0]
        for title in ("Demo", "Eingaben", "Wählen", "Befehle", "Kunden"):
            check(title in bar, f"{title} missing in the menu bar: {bar!r}")
        choose(s, "M-d", ["Enter"])
        s.wait_for("Umlaute: äöü ÄÖÜ ß")
        s.keys("Enter")
        s.wait_gone("Umlaute: äöü ÄÖÜ ß")
        s.keys("M-x")
        check(s.exit_code() == 0, "exit code after Alt-X")


def test_text_file_and_table_views():
    with Session() as s:
        start_demo(s)
        # Demo, second entry: the LIST of liesmich.txt.
        choose(s, "M-d", ["Down", "Enter"])
        s.wait_for("QZ-Applikation: das Beispiel")
        s.keys("Escape")
        s.wait_gone("QZ-Applikation: das Beispiel")
        # Kunden, first entry: all customers sorted, umlauts from code page 437.
        choose(s, "M-k", ["Enter"])
        s.wait_for("Müller")
        screen = s.screen_text()
        check(screen.index("Becker") < screen.index("Müller") < screen.index("Weiß"),
              f"not sorted:\n{screen}")
        check("München" in screen and "│" in screen, f"columns:\n{screen}")
        s.keys("Escape")
        s.wait_gone("Müller")
        # Kunden, second entry: only Berlin.
        choose(s, "M-k", ["Down", "Enter"])
        s.wait_for("Weiß")
        screen = s.screen_text()
        check("Schulz" in screen and "Müller" not in screen, f"condition:\n{screen}")
        s.keys("Escape")
        s.wait_gone("Weiß")
        s.keys("M-x")
        check(s.exit_code() == 0, "exit code after Alt-X")


def test_town_filter_takes_umlauts_and_ignores_case():
    with Session() as s:
        start_demo(s)
        for typed in ("Köln", "KÖLN"):
            # Kunden, fourth entry: asks for the town, then shows its customers.
            choose(s, "M-k", ["Down", "Down", "Down", "Enter"])
            s.wait_for("Kunden eines Ortes")
            s.keys("C-y")  # the line keeps its text: clear it first
            s.text(typed)
            check(typed in s.screen_text(), f"{typed} not shown as typed:\n{s.screen_text()}")
            s.keys("Enter")
            s.wait_for("Neumann")
            screen = s.screen_text()
            check("Schäfer" in screen and "Müller" not in screen, f"{typed}:\n{screen}")
            s.keys("Escape")
            s.wait_gone("Neumann")
        s.keys("M-x")
        check(s.exit_code() == 0, "exit code after Alt-X")


def test_a_cancelled_file_box_stops_the_line_count():
    with Session() as s:
        start_demo(s)
        # Befehle, "Datei wählen und Zeilen zählen": Esc in the file box.
        choose(s, "M-b", ["Down", "Enter"])
        s.wait_for("Datei wählen")
        s.keys("Escape")
        s.wait_gone("Datei wählen")
        time.sleep(0.5)
        text = s.screen_text()
        check("F10 Menü" in text and "wc:" not in text and "Weiter mit" not in text,
              f"the command ran after Esc:\n{text}")
        # Chosen, the file is counted and the pause waits for a key.
        choose(s, "M-b", ["Down", "Enter"])
        s.wait_for("Datei wählen")
        s.text("liesmich.txt")
        s.keys("Enter")
        s.wait_for("Weiter mit einer beliebigen Taste")
        check("liesmich.txt" in s.screen_text(), "wc did not count the file")
        s.keys("Enter")
        s.wait_for("F10 Menü")
        s.keys("M-x")
        check(s.exit_code() == 0, "exit code after Alt-X")


if __name__ == "__main__":
    run_tests(globals())
