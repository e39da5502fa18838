"""The text viewer end to end: scrolling by keys and wheel, resizing, closing, files that change."""

import os
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(__file__))
from tmux_harness import Session, check, click, run_tests  # noqa: E402


def script_for(path, size=None):
    lines = ['OBJECT=SUBMENU', '  TITEL="~A~nzeigen"', '  ENTRY="Text",1', "END",
             "OBJECT=LIST", "  NR=1"]
    if path:
        lines.append(f'  FILE="{path}"')
    if size:
        lines.append(f"  SIZE={size}")
    lines.append("END")
    return "\n".join(lines) + "\n"


def numbered(count):
    return "".join(f"Zeile {i}\r\n" for i in range(1, count + 1))


def open_viewer(s, text_file, size=None):
    script = s.write("list.qz", script_for(text_file, size))
    s.start_qzapp(script)
    s.wait_for("F10 Menü")
    s.keys("M-a")
    s.wait_for("Text")
    s.keys("Enter")


def wheel(s, x, y, down=True):
    """One wheel step at screen cell (x, y), as an xterm reports it (SGR)."""
    button = 65 if down else 64
    s.text(f"\x1b[<{button};{x + 1};{y + 1}M")


def first_text_row(s):
    return s.screen()[2][1:40].rstrip()


def test_scroll_with_keys_and_wheel_resize_and_close():
    with Session() as s:
        open_viewer(s, s.write("zahlen.txt", numbered(500)))
        s.wait_for("Zeile 21")
        check(first_text_row(s) == "Zeile 1", f"first row: {s.screen()[2]!r}")
        s.keys("Down", "PgDn")
        s.wait_for("Zeile 22")
        check(first_text_row(s) == "Zeile 22", f"after Down, PgDn: {s.screen()[2]!r}")
        s.keys("C-PgDn")
        s.wait_for("Zeile 500")
        check(s.screen()[22][1:12].rstrip() == "Zeile 500", f"last row: {s.screen()[22]!r}")
        s.keys("C-PgUp")
        s.wait_for("Zeile 1 ")
        wheel(s, 20, 10)
        wheel(s, 20, 10)
        s.wait_for("Zeile 23")
        check(first_text_row(s) == "Zeile 3", f"after two wheel steps: {s.screen()[2]!r}")
        # The window grows with the terminal: its frame follows the new edges.
        s.resize(100, 35)
        s.wait_for("Zeile 33")
        screen = s.screen()
        check(screen[33].startswith("╚") and screen[33].rstrip().endswith("┘"),
              f"bottom frame: {screen[33]!r}")
        check(screen[2][99] in "▲", f"scroll bar at the new right edge: {screen[2]!r}")
        s.resize(80, 25)
        s.wait_gone("Zeile 33")
        s.keys("Escape")
        s.wait_gone("zahlen.txt")
        # Again, closed by the close icon this time.
        s.keys("M-a")
        s.wait_for("Text")
        s.keys("Enter")
        s.wait_for("zahlen.txt")
        click(s, 3, 1)
        s.wait_gone("zahlen.txt")
        s.keys("M-x")
        check(s.exit_code() == 0, "exit code")


def test_move_and_size_by_keys_and_zoom():
    with Session() as s:
        open_viewer(s, s.write("zahlen.txt", numbered(50)), size="10,3,50,13")
        s.wait_for("Zeile 8")
        check(s.screen()[4].index("╔") == 10, f"top: {s.screen()[4]!r}")
        s.keys("C-F5", "Right", "Right", "Down", "S-Right", "S-Down", "Enter")
        screen = s.screen()
        check(screen[5].index("╔") == 12, f"moved: {screen[5]!r}")
        check(screen[15][52] == "┘", f"grown by one: {screen[15]!r}")
        # The zoom icon fills the desktop; a second click gives the old place back.
        zoom_x = screen[5].index("[↑]") + 1
        click(s, zoom_x, 5)
        s.wait_for("[↕]")
        check(s.screen()[1].startswith("╔"), f"zoomed: {s.screen()[1]!r}")
        click(s, 77, 1)
        s.wait_for("[↑]")
        check(s.screen()[5].index("╔") == 12, f"unzoomed: {s.screen()[5]!r}")
        s.keys("Escape")
        s.keys("M-x")
        check(s.exit_code() == 0, "exit code")


def wait_until(s, condition, what, timeout=5.0):
    deadline = time.time() + timeout
    while time.time() < deadline:
        if condition(s.screen()):
            return
        time.sleep(0.05)
    raise AssertionError(f"not {what}; screen:\n{s.screen_text()}")


def drag(s, start, end):
    """Press the left button at one screen cell, move to another, release there (SGR)."""
    (x1, y1), (x2, y2) = start, end
    s.text(f"\x1b[<0;{x1 + 1};{y1 + 1}M")
    s.text(f"\x1b[<32;{x2 + 1};{y2 + 1}M")
    s.text(f"\x1b[<0;{x2 + 1};{y2 + 1}m")


def test_move_and_resize_by_mouse():
    with Session() as s:
        open_viewer(s, s.write("zahlen.txt", numbered(50)), size="10,3,50,13")
        s.wait_for("Zeile 8")
        # The title line at screen row 4 moves the window; the corner resizes it.
        drag(s, (30, 4), (35, 6))
        wait_until(s, lambda screen: screen[6].find("╔") == 15, "moved")
        drag(s, (54, 15), (64, 19))
        wait_until(s, lambda screen: screen[19][64:65] == "┘", "resized")
        s.keys("Escape")
        s.keys("M-x")
        check(s.exit_code() == 0, "exit code")


def test_a_truncated_file_is_read_anew_and_a_removed_one_stays_shown():
    with Session() as s:
        path = s.write("log.txt", numbered(300))
        open_viewer(s, path)
        s.wait_for("Zeile 21")
        with open(path, "w"):
            pass  # truncated to nothing, as a rotated log
        s.wait_for("Die Datei wurde verändert und wird neu gelesen.")
        s.keys("Enter")
        s.wait_gone("Zeile 1")
        s.keys("Escape")
        s.wait_gone("log.txt")
        # Removed while shown: the open file stays as it was.
        s.write("log.txt", numbered(300))
        s.keys("M-a")
        s.wait_for("Text")
        s.keys("Enter")
        s.wait_for("Zeile 21")
        os.remove(path)
        time.sleep(1.5)
        s.keys("C-PgDn")
        s.wait_for("Zeile 300")
        s.keys("C-PgUp", "PgDn")
        s.wait_for("Zeile 22")
        check("verändert" not in s.screen_text(), "no notice for a removed file")
        s.keys("Escape")
        s.wait_gone("log.txt")
        # Opened again, the file is gone: the message, and no window.
        s.keys("M-a")
        s.wait_for("Text")
        s.keys("Enter")
        s.wait_for("Kann Datei")
        s.wait_for("nicht öffnen.")
        s.keys("Enter")
        s.wait_gone("Kann Datei")
        s.keys("M-x")
        check(s.exit_code() == 0, "exit code")


def test_a_fifo_and_a_directory_are_refused_without_waiting():
    with Session() as s:
        fifo = s.path("fifo")
        os.mkfifo(fifo)
        for name in (fifo, s.dir):
            open_viewer(s, name)
            s.wait_for("Kann Datei")
            s.keys("Enter")
            s.wait_gone("Kann Datei")
            s.keys("M-x")
            check(s.exit_code() == 0, f"exit code after {name}")


def test_without_file_the_file_dialog_asks_each_time():
    with Session() as s:
        path = s.write("brief.txt", "Sehr geehrte Damen und Herren,\r\n")
        open_viewer(s, None)
        s.wait_for("Datei anzeigen")
        s.wait_for("Dateiname :")
        s.text(path)
        s.keys("Enter")
        s.wait_for("Sehr geehrte Damen")
        s.keys("Escape")
        s.wait_gone("Sehr geehrte Damen")
        s.keys("M-a")
        s.wait_for("Text")
        s.keys("Enter")
        s.wait_for("Datei anzeigen")
        s.keys("Escape")
        s.wait_gone("Datei anzeigen")
        s.keys("M-x")
        check(s.exit_code() == 0, "exit code")


def sparse_file(s, name, size):
    """A file of size bytes that takes no room: a first line, a hole, and 30 last lines."""
    path = s.path(name)
    with open(path, "wb") as f:
        f.write(b"Anfang\n")
        f.truncate(size)
        f.seek(size)
        f.write(b"\n" + b"".join(b"Ende %d\n" % i for i in range(1, 31)))
    return path


def timed(s, needle, limit):
    start = time.monotonic()
    s.wait_for(needle, timeout=limit + 5)
    return time.monotonic() - start


def test_a_huge_file_opens_at_once_shows_its_end_and_stops_at_once():
    with Session() as s:
        # Big enough that the index is still being built when Esc comes, on
        # any machine; the hole takes no room on disk.
        path = sparse_file(s, "gross.txt", 16 << 30)
        open_viewer(s, path)
        first = timed(s, "Anfang", 1.0)
        check(first < 1.0, f"first screen after {first:.2f} s")
        check("%" in s.screen()[1], f"no progress in the frame: {s.screen()[1]!r}")
        s.keys("C-PgDn")
        last = timed(s, "Ende 30", 1.0)
        check(last < 1.0, f"end after {last:.2f} s")
        check(s.screen()[22][1:10].rstrip() == "Ende 30", f"last row: {s.screen()[22]!r}")
        # Esc while the index is built ends the view at once.
        check("%" in s.screen()[1], f"indexing ended already: {s.screen()[1]!r}")
        start = time.monotonic()
        s.keys("Escape")
        s.wait_gone("gross.txt")
        check(time.monotonic() - start < 1.0, "Esc took more than a second")
        # And SIGTERM ends the program, the terminal restored.
        s.keys("M-a")
        s.wait_for("Text")
        s.keys("Enter")
        s.wait_for("Anfang")
        start = time.monotonic()
        os.kill(s.pid_of(), signal.SIGTERM)
        code = s.exit_code()
        check(time.monotonic() - start < 1.0, "SIGTERM took more than a second")
        check(code == 128 + signal.SIGTERM, f"exit code {code}")
        check(s.terminal_is_sane(), "terminal not restored after SIGTERM")


def test_a_log_written_by_a_shell_loop_is_followed():
    with Session() as s:
        log = s.write("log.txt", "Beginn\n")
        writer = subprocess.Popen(
            ["sh", "-c", f'i=1; while [ $i -le 40 ]; do echo "Eintrag $i" >> "{log}"; '
                         f'i=$((i + 1)); sleep 0.05; done'])
        try:
            open_viewer(s, log)
            s.wait_for("Beginn")
            s.keys("f")
            s.wait_for("folgen")
            s.wait_for("Eintrag 40", timeout=8)
            check(s.screen()[22][1:12].rstrip() == "Eintrag 40", f"last row: {s.screen()[22]!r}")
            check(s.screen()[2][1:12].rstrip() == "Eintrag 20", f"first row: {s.screen()[2]!r}")
        finally:
            writer.wait()
        s.keys("Escape")
        s.keys("M-x")
        check(s.exit_code() == 0, "exit code")


if __name__ == "__main__":
    run_tests(globals())
