"""Dialog objects end to end: a date form under a fixed clock, selections, information windows."""

import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(__file__))
from tmux_harness import Session, check, click, run_tests  # noqa: E402

SCRIPT = """\
OBJECT=SUBMENU
  TITEL="~T~est"
  ENTRY="Datum eingeben",10
  ENTRY="Datum zeigen",11
  ENTRY="Auswahl",2
END

OBJECT=INPUTBOX
  NR=10
  TITEL="Datum"
  INPUT="~D~atum:"
  TYPE=DATE
  VAR=1
END

OBJECT=INFO
  NR=11
  SIZE=10,5,50,15
  TITEL="Anzeige"
  MSG="Datum ist|%%1"
END

OBJECT=SELECTION
  NR=2
  TITEL="Erste Auswahl"
  ENTRY="Anzeigen",11
  ENTRY="Weiter",3
END

OBJECT=SELECTION
  NR=3
  SIZE=20,4,60,19
  TITEL="Zweite Auswahl"
  ENTRY="Eins",11
  ENTRY="Zwei",11
END
"""


def open_entry(s, index):
    s.keys("M-t")
    s.wait_for("Datum eingeben")
    for _ in range(index):
        s.keys("Down")
    s.keys("Enter")


def test_date_form_under_fixed_clock():
    if shutil.which("faketime") is None:
        raise AssertionError("faketime is not installed")
    with Session() as s:
        script = s.write("dialogs.qz", SCRIPT)
        # faketime preloads itself; a sanitizer build must accept that.
        s.start_qzapp(script, prefix="ASAN_OPTIONS=verify_asan_link_order=0 faketime '1993-03-05 09:05:00' ")
        s.wait_for("F10 Menü")
        open_entry(s, 0)
        s.wait_for("05.03.93")
        screen = s.screen()
        # Whole desktop: prompt on row 3 (desktop row 2), line on row 4.
        check("Datum:" in screen[3], f"prompt row: {screen[3]!r}")
        check("05.03.93" in screen[4], f"line row: {screen[4]!r}")
        check("OK" in screen[21] and "Abbruch" in screen[21], f"buttons: {screen[21]!r}")
        s.keys("Enter")
        s.wait_gone("Abbruch")
        open_entry(s, 1)
        s.wait_for("Datum ist")
        s.wait_for("05.03.93")
        s.keys("Enter")
        s.wait_gone("Datum ist")
        # A wrong date: the error box, then correction.
        open_entry(s, 0)
        s.wait_for("Abbruch")
        # The line's text is selected when it gets the focus: typing replaces it.
        s.text("1.2.93")
        s.keys("Enter")
        s.wait_for("Falsches Datumsformat : DD.MM.JJ")
        s.keys("Enter")
        s.wait_gone("Falsches Datumsformat")
        s.keys("End", "S-Home")
        s.text("01.02.93")
        s.keys("Enter")
        s.wait_gone("Abbruch")
        open_entry(s, 1)
        s.wait_for("01.02.93")
        s.keys("Escape")
        s.keys("M-x")
        check(s.exit_code() == 0, "exit code")


def test_nested_selections_keep_their_focus():
    with Session() as s:
        script = s.write("dialogs.qz", SCRIPT)
        s.start_qzapp(script)
        s.wait_for("F10 Menü")
        open_entry(s, 2)
        s.wait_for("Erste Auswahl")
        screen = s.screen()
        # The whole desktop (80 x 23 from row 1): the list from column 4 on
        # desktop row 2, its scroll bar in column 75, the buttons on row 21.
        check(screen[3][5:13] == "Anzeigen", f"list row: {screen[3]!r}")
        check(screen[3][75] in "▲■", f"scroll bar: {screen[3]!r}")
        check(screen[21].index("OK") in range(12, 27), f"OK button: {screen[21]!r}")
        check(screen[21].index("Zurück") in range(52, 67), f"Zurück button: {screen[21]!r}")
        # A click focuses the second entry; the OK button runs it.
        click(s, 8, 4)
        s.keys("Enter")
        s.wait_for("Zweite Auswahl")
        s.keys("Escape")
        s.wait_gone("Zweite Auswahl")
        check("Erste Auswahl" in s.screen_text(), "first selection closed too")
        # Back in the first one, "Weiter" is still focused: Enter opens the second again.
        s.keys("Enter")
        s.wait_for("Zweite Auswahl")
        s.keys("Escape")
        s.wait_gone("Zweite Auswahl")
        s.keys("Escape")
        s.wait_gone("Erste Auswahl")
        s.keys("M-x")
        check(s.exit_code() == 0, "exit code")


if __name__ == "__main__":
    run_tests(globals())
