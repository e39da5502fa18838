"""The keyboard in a real terminal: Esc as the Alt fallback at human speed, Alt-Space, and the
terminal cursor on the focused item."""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(__file__))
from tmux_harness import Session, check, run_tests, tmux  # noqa: E402

SCRIPT = """\
OBJECT=SUBMENU
  TITEL="~D~atei"
  ENTRY="Info zeigen",1
  ENTRY="Zweiter Punkt",1
END
OBJECT=INFO
  NR=1
  SIZE=10,5,50,15
  TITEL="Fenster"
  MSG="Hallo"
END
"""


def start(s):
    s.start_qzapp(s.write("keys.qz", SCRIPT))
    s.wait_for("F10 Menü")


def quit_app(s):
    s.keys("M-x")
    check(s.exit_code() == 0, "exit code after Alt-X")


def test_esc_then_a_letter_at_human_speed_opens_the_pull_down():
    with Session() as s:
        start(s)
        s.keys("Escape")
        time.sleep(0.5)  # far beyond the terminal's Esc delay, as a person types
        s.keys("d")
        s.wait_for("Info zeigen")
        s.keys("Escape", "Escape")
        s.wait_gone("Info zeigen")
        # A letter long after the Esc is a plain letter.
        s.keys("Escape")
        time.sleep(1.3)
        s.keys("d")
        time.sleep(0.3)
        check("Info zeigen" not in s.screen_text(), "a late letter opened the pull-down")
        quit_app(s)


def test_esc_in_a_dialog_closes_it_at_once():
    with Session() as s:
        start(s)
        s.keys("F10", "Enter", "Enter")
        s.wait_for("Hallo")
        s.keys("Escape")
        s.wait_gone("Hallo", timeout=1.0)
        # That Esc was the dialog's: the next letter is no Alt key.
        s.keys("d")
        time.sleep(0.3)
        check("Info zeigen" not in s.screen_text(), "the dialog's Esc started an Alt key")
        quit_app(s)


def test_alt_space_opens_the_system_pull_down():
    with Session() as s:
        start(s)
        s.keys("M-Space")
        s.wait_for("Programmende")
        s.keys("Escape", "Escape")
        s.wait_gone("Programmende")
        quit_app(s)


def cursor(s):
    out = tmux("display-message", "-p", "-t", s.name, "#{cursor_x},#{cursor_y}").stdout
    x, y = out.strip().split(",")
    return int(x), int(y)


def start_of(s, text):
    for y, line in enumerate(s.screen()):
        if text in line:
            return line.index(text), y
    raise AssertionError(f"{text!r} not on the screen:\n{s.screen_text()}")


def test_cursor_stands_on_the_focused_item():
    with Session() as s:
        start(s)
        s.keys("F10", "Enter", "Down")
        s.wait_for("Zweiter Punkt")
        check(cursor(s) == start_of(s, "Zweiter Punkt"), f"cursor at {cursor(s)} in the pull-down")
        s.keys("Enter")
        s.wait_for("Hallo")
        check(cursor(s) == start_of(s, "OK"), f"cursor at {cursor(s)} in the info window")
        s.keys("Escape")
        s.wait_gone("Hallo")
        quit_app(s)


if __name__ == "__main__":
    run_tests(globals())
