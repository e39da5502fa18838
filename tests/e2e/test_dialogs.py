"""Dialog objects end to end: a date form under a fixed clock, selections, information windows."""

import os
import shutil
import sys
import time

sys.path.insert(0, os.path.dirname(__file__))
from tmux_harness import Session, check, click, run_tests, tmux  # noqa: E402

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


# Geometry at 80 x 25: every object sits at the desktop's origin or fills it,
# so that a desktop row y is screen row y + 1.
def geometry_script():
    out = ['OBJECT=SUBMENU', '  TITEL="~G~eometrie"']
    for i, name in enumerate(GEOMETRY_ENTRIES):
        out.append(f'  ENTRY="{name}",{20 + i}')
    out.append("END")
    entries = ['  ENTRY="' + "x" * 80 + '",40'] + [f'  ENTRY="E{k:02}",{39 + k}' for k in range(2, 26)]
    for nr, size in ((20, None), (21, "0,0,60,20"), (22, "0,0,40,15")):
        out += ["OBJECT=SELECTION", f"  NR={nr}"] + ([f"  SIZE={size}"] if size else []) + entries + ["END"]
    for k in range(1, 26):
        out += ["OBJECT=INFO", f"  NR={39 + k}", f'  MSG="Eintrag E{k:02}"', "END"]
    for nr, size, w, h in ((23, None, 80, 23), (24, "10,5,50,15", 40, 10), (25, "0,0,30,10", 30, 10),
                           (26, "0,0,20,8", 20, 8)):
        # A first line as wide as the text area, then more numbered lines than fit.
        lines = ["x" * (w - 6)] + [str(k) for k in range(2, h - 3)]
        out += ["OBJECT=INFO", f"  NR={nr}"] + ([f"  SIZE={size}"] if size else [])
        out += ['  MSG="' + "|".join(lines) + '"', "END"]
    for nr, size in ((27, None), (28, "0,0,50,10"), (29, "0,0,40,8")):
        out += ["OBJECT=INPUTBOX", f"  NR={nr}"] + ([f"  SIZE={size}"] if size else [])
        out += ['  INPUT="~P~rompt"', "  LEN=200", "  VAR=1", "END"]
    out += ["OBJECT=INPUTBOX", "  NR=30", "  TYPE=TIME", "  VAR=2", "END"]
    out += ["OBJECT=INFO", "  NR=31", "  SIZE=0,0,60,8", '  MSG="Wert:[%%1]"', "END"]
    return "\n".join(out) + "\n"


GEOMETRY_ENTRIES = ["Auswahl 80", "Auswahl 60", "Auswahl 40", "Info 80", "Info 40", "Info 30",
                    "Info 20", "Eingabe 80", "Eingabe 50", "Eingabe 40", "Zeit", "Wert"]


def open_geometry(s, name):
    s.keys("M-g")
    s.wait_for("Auswahl 80")
    for _ in range(GEOMETRY_ENTRIES.index(name)):
        s.keys("Down", pause=0.05)
    s.keys("Enter")


def settle(s, condition, timeout=5.0):
    """Waits until condition(screen) holds; returns the last screen either way,
    so that the caller's check reports what was shown."""
    deadline = time.time() + timeout
    screen = s.screen()
    while not condition(screen) and time.time() < deadline:
        time.sleep(0.05)
        screen = s.screen()
    return screen


def runs(line, ch):
    """The maximal runs of ch in a screen row as (first, last) columns."""
    found, start = [], None
    for x, c in enumerate(line + " "):
        if c == ch and start is None:
            start = x
        elif c != ch and start is not None:
            found.append((start, x - 1))
            start = None
    return found


def check_buttons(screen, rects, what):
    """Each button (x1, y1, x2, y2) in desktop rows: its shadow row shows
    the lower half blocks from x1 + 1 to x2 - 1."""
    for x1, y1, x2, y2 in rects:
        row = screen[y2]  # the shadow row is desktop row y2 - 1
        check((x1 + 1, x2 - 1) in runs(row, "▀"), f"{what}: button {(x1, y1, x2, y2)} in {row!r}")


SELECTIONS = [("Auswahl 80", 80, 23), ("Auswahl 60", 60, 20), ("Auswahl 40", 40, 15)]
INFOS = [("Info 80", 0, 0, 80, 23, (33, 20, 47, 22)), ("Info 40", 10, 5, 40, 10, (13, 7, 27, 9)),
         ("Info 30", 0, 0, 30, 10, (8, 7, 22, 9)), ("Info 20", 0, 0, 20, 8, (4, 5, 16, 7))]
INPUTS = [("Eingabe 80", 80, 23), ("Eingabe 50", 50, 10), ("Eingabe 40", 40, 8)]
BUTTON_ROWS = {(80, 23): [(12, 20, 27, 22), (52, 20, 67, 22)],
               (60, 20): [(7, 17, 22, 19), (37, 17, 52, 19)],
               (40, 15): [(4, 12, 15, 14), (24, 12, 35, 14)],
               (50, 10): [(5, 7, 19, 9), (30, 7, 44, 9)],
               (40, 8): [(4, 5, 15, 7), (24, 5, 35, 7)]}


def test_geometry_at_80x25():
    with Session() as s:
        s.start_qzapp(s.write("geometrie.qz", geometry_script()))
        s.wait_for("F10 Menü")
        for name, w, h in SELECTIONS:
            open_geometry(s, name)
            s.wait_for("E02")
            screen = s.screen()
            # List (4, 2, W-5, H-4): the long first entry from column 5 (after
            # the leading blank) to the list's last column W-6.
            check(runs(screen[3], "x") == [(5, w - 6)], f"{name}: list row {screen[3]!r}")
            check(screen[3][w - 5] == "▲" and screen[h - 4][w - 5] == "▼",
                  f"{name}: scroll bar in column {w - 5}, rows 2 to {h - 5}")
            check(screen[h - 4][5:8] == f"E{h - 6:02}" and "E" not in screen[h - 3],
                  f"{name}: last list row {screen[h - 4]!r}")
            check_buttons(screen, BUTTON_ROWS[(w, h)], name)
            s.keys("Escape")
            s.wait_gone("E02")
        for name, x, y, w, h, button in INFOS:
            open_geometry(s, name)
            s.wait_for(" OK ")
            screen = s.screen()
            # Text area (3, 2, W-3, H-4): its first line fills it; rows beyond
            # desktop row H-5 are not shown.
            check(runs(screen[y + 3], "x") == [(x + 3, x + w - 4)], f"{name}: {screen[y + 3]!r}")
            check(screen[y + h - 4][x + 3:x + w - 3].strip() == str(h - 6),
                  f"{name}: last text row {screen[y + h - 4]!r}")
            check(screen[y + h - 3][x + 1:x + w - 1].strip() == "", f"{name}: row below the text")
            check_buttons([r[x:] for r in screen], [(button[0], button[1] + y, button[2],
                                                     button[3] + y)], name)
            s.keys("Escape")
            s.wait_gone(" OK ")
        for name, w, h in INPUTS:
            open_geometry(s, name)
            s.wait_for("Abbruch")
            s.text("a" * 100)
            s.keys("Home")
            screen = settle(s, lambda sc, w=w: sc[4][w - 5] == "►")
            # Prompt (4, 2, W-4, 3) and line (4, 3, W-4, 4): texts start at
            # column 5; the line's last column W-5 shows that text is hidden.
            check(screen[3][5:11] == "Prompt", f"{name}: prompt row {screen[3]!r}")
            check(runs(screen[4], "a") == [(5, w - 6)] and screen[4][w - 5] == "►",
                  f"{name}: line row {screen[4]!r}")
            s.keys("End")
            end_screen = settle(s, lambda sc: sc[4][4] == "◄")
            check(end_screen[4][4] == "◄", f"{name}: line row {end_screen[4]!r}")
            check_buttons(screen, BUTTON_ROWS[(w, h)], name)
            s.keys("Escape")
            s.wait_gone("Abbruch")
        # The time error text is 36 characters wide: the error box grows to 42
        # columns so that its text area (columns 22 to 57) shows it as written.
        open_geometry(s, "Zeit")
        s.wait_for("Abbruch")
        s.text("25:00:00")
        s.keys("Enter")
        s.wait_for("Falsches Uhrzeitformat :")
        screen = s.screen()
        y = next(i for i, r in enumerate(screen) if "Falsches Uhrzeitformat" in r)
        check(screen[y][22:58] == " Falsches Uhrzeitformat :  HH:MM:SS ", f"{screen[y]!r}")
        s.keys("Enter")
        s.wait_gone("Falsches")
        s.keys("Escape")
        s.keys("M-x")
        check(s.exit_code() == 0, "exit code")


def cursor(s):
    out = tmux("display-message", "-p", "-t", s.name, "#{cursor_x},#{cursor_y}").stdout.strip()
    return tuple(int(v) for v in out.split(","))


def mouse(s, code, x, y, release=False):
    """One SGR mouse report at screen cell (x, y), counted from 0."""
    s.text(f"\x1b[<{code};{x + 1};{y + 1}{'m' if release else 'M'}")


def test_input_line_editing_in_a_terminal():
    with Session() as s:
        s.start_qzapp(s.write("geometrie.qz", geometry_script()))
        s.wait_for("F10 Menü")
        open_geometry(s, "Eingabe 50")
        s.wait_for("Abbruch")

        def line(screen):
            return screen[4][5:46].rstrip()

        # Each step: keys or typed text, then the line's text and the cursor
        # column (the text starts in column 5, screen row 4).
        steps = [
            (["text", "abcdef"], "abcdef", 11),
            (["Left", "Left"], "abcdef", 9),
            (["BSpace"], "abcef", 8),
            (["DC"], "abcf", 8),
            (["Home"], "abcf", 5),
            (["text", "X"], "Xabcf", 6),
            (["End"], "Xabcf", 10),
            (["IC", "Home", "text", "YZ", "IC"], "YZbcf", 7),  # overwrite, then insert again
            (["End", "S-Left", "S-Left", "text", "Q"], "YZbQ", 9),  # typing replaces the block
            (["click", 6], "YZbQ", 6),  # a click places the cursor before "Z"
            (["text", "-"], "Y-ZbQ", 7),
            (["drag", 5, 7, "text", "+"], "+ZbQ", 6),  # a drag selects "Y-"
            (["C-y"], "", 5),
        ]
        for keys, shown, column in steps:
            i = 0
            while i < len(keys):
                k = keys[i]
                if k == "text":
                    s.text(keys[i + 1])
                    i += 2
                elif k == "click":
                    click(s, keys[i + 1], 4)
                    i += 2
                elif k == "drag":
                    mouse(s, 0, keys[i + 1], 4)
                    mouse(s, 32, keys[i + 2], 4)
                    mouse(s, 0, keys[i + 2], 4, release=True)
                    i += 3
                else:
                    s.keys(k)
                    i += 1
            screen = settle(s, lambda sc, shown=shown, column=column:
                            line(sc) == shown and cursor(s) == (column, 4))
            check(line(screen) == shown, f"after {keys}: line {line(screen)!r}, expected {shown!r}")
            check(cursor(s) == (column, 4), f"after {keys}: cursor {cursor(s)}, expected {column}")
        s.text("fertig")
        s.keys("Enter")
        s.wait_gone("Abbruch")
        open_geometry(s, "Wert")
        s.wait_for("Wert:[fertig]")
        s.keys("Enter")
        s.keys("M-x")
        check(s.exit_code() == 0, "exit code")


def test_list_keys_and_mouse_in_a_terminal():
    with Session() as s:
        s.start_qzapp(s.write("geometrie.qz", geometry_script()))
        s.wait_for("F10 Menü")
        open_geometry(s, "Auswahl 80")
        s.wait_for("E02")
        # The whole-desktop list shows 17 entries (screen rows 3 to 19) with
        # its scroll bar in column 75; each entry opens "Eintrag Enn".
        wheel_down = ("mouse", 65, 10, 8)
        wheel_up = ("mouse", 64, 10, 8)
        steps = [
            (["Down", "Down"], 3),
            (["PageDown"], 20),
            (["PageUp"], 3),
            (["C-PageDown"], 25),
            (["Home"], 9),  # the first entry shown
            (["C-PageUp"], 1),
            (["End"], 17),  # the last entry shown
            ([wheel_down], 18),
            ([wheel_up], 17),
            (["C-PageUp", ("click", 10, 7)], 5),  # screen row 7 shows E05
            ([("click", 75, 19)], 6),  # the scroll bar's down arrow: one entry on
            ([("click", 75, 18)], 22),  # its track below the thumb: a page on
        ]
        for keys, entry in steps:
            for k in keys:
                if isinstance(k, str):
                    s.keys(k)
                elif k[0] == "click":
                    click(s, k[1], k[2])
                else:
                    mouse(s, k[1], k[2], k[3])
            time.sleep(0.1)
            s.keys("Enter")
            s.wait_for(f"Eintrag E{entry:02}")
            s.keys("Enter")
            s.wait_gone("Eintrag")
        s.keys("Escape")
        s.wait_gone("E02")
        s.keys("M-x")
        check(s.exit_code() == 0, "exit code")


if __name__ == "__main__":
    run_tests(globals())
