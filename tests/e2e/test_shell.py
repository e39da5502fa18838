"""The application shell end to end: usage, start-up screen, about box, menus, resize, signals."""

import os
import re
import shlex
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(__file__))
from tmux_harness import QZAPP, QZCODE, Session, Skipped, check, click, run_tests, tmux  # noqa: E402

USAGE = "\nQZ-Applikation QZ 1.0\n\nAufruf mit :    QZAPP scriptdatei\n\n"

TWO_MENUS = """\
OBJECT=SUBMENU
  ENTRY="Vor allem",7
  TITEL="~D~atei"
  ENTRY="Öffnen",1
  ENTRY="Schließen",2
END
Kommentarzeile
object = submenu
  titel = "~H~ilfe"
  entry = "Über",3
end
"""


def test_usage_without_terminal():
    for args in ([], ["a", "b"]):
        p = subprocess.run([QZAPP, *args], capture_output=True, text=True, stdin=subprocess.DEVNULL,
                           timeout=10)
        check(p.returncode == 1, f"exit code {p.returncode} for {args}")
        check(p.stdout == USAGE, f"usage text was {p.stdout!r}")
        check(p.stderr == "", f"stderr {p.stderr!r}")


def test_help_and_version_of_every_program():
    """--help: the usage on stdout and exit 0; --version: name and version."""
    for program, name, usage in ((QZAPP, "qzapp", USAGE), (QZCODE, "qzcode", "Aufruf: qzcode")):
        p = subprocess.run([program, "--help"], capture_output=True, text=True,
                           stdin=subprocess.DEVNULL, timeout=10)
        check(p.returncode == 0 and p.stderr == "", f"{name} --help: {p.returncode} {p.stderr!r}")
        check(p.stdout.startswith(usage) and "--version" in p.stdout,
              f"{name} --help printed {p.stdout!r}")
        p = subprocess.run([program, "--version"], capture_output=True, text=True,
                           stdin=subprocess.DEVNULL, timeout=10)
        check(p.returncode == 0 and re.fullmatch(name + r" \d+\.\d+\.\d+\n", p.stdout),
              f"{name} --version printed {p.stdout!r} ({p.returncode})")
    # A wrong call of qzcode still says how to call it, on stderr.
    p = subprocess.run([QZCODE, "encode"], capture_output=True, text=True, timeout=10)
    check(p.returncode == 2 and p.stdout == "" and "Aufruf: qzcode" in p.stderr,
          f"qzcode encode: {p.returncode} {p.stdout!r} {p.stderr!r}")


def test_start_screen_about_box_and_exit():
    with Session() as s:
        s.start_qzapp(s.path("gibt-es-nicht.qz"))
        # A script that does not exist is named over the empty desktop.
        s.wait_for("wurde nicht gefunden.")
        box = " ".join(l.strip("░║ ") for l in s.screen()[10:14])
        check("Die Skriptdatei" in box and "gibt-es-ni" in box, f"box: {box!r}")
        s.keys("Enter")
        s.wait_gone("wurde nicht gefunden.")
        screen = s.screen()
        check(screen[0].strip() == "≡", f"menu bar: {screen[0]!r}")
        check("░" * 80 == screen[1] and "░" * 80 == screen[23], "desktop pattern")
        check("F10 Menü" in screen[24] and "Alt-X Exit" in screen[24], f"status: {screen[24]!r}")
        s.keys("F1")
        s.wait_for("QZ-Applikation QZ 1.0")
        line = next(l for l in s.screen() if "QZ-Applikation QZ 1.0" in l)
        check("Information" in s.screen_text(), "information title")
        # Centred within the 40-column box centred on the screen: 34 text columns from column 23.
        start = line.index("QZ-Applikation")
        check(abs((start - 23) - (34 - 21 - (start - 23))) <= 1, f"not centred: {line!r}")
        s.keys("Enter")
        s.wait_gone("QZ-Applikation QZ 1.0")
        # The about box through the menu.
        s.keys("F10", "Enter")
        s.wait_for("Programmende")
        s.keys("i")
        s.wait_for("QZ-Applikation QZ 1.0")
        s.keys("Escape")
        time.sleep(0.3)
        s.wait_gone("QZ-Applikation QZ 1.0")
        s.keys("M-x")
        check(s.exit_code() == 0, "exit code after Alt-X")
        check(s.terminal_is_sane(), "terminal not restored")
        check("░" not in s.screen_text(), "application screen left behind")


def test_input_error_is_reported_after_the_terminal_is_restored():
    with Session() as s:
        # A directory opens but cannot be read: EISDIR, 21.
        s.start_qzapp(s.dir, prefix="")
        check(s.exit_code() == 21, "exit code of an input error")
        s.wait_for("Fehler beim Lesen der Skriptdatei")
        check("░" not in s.screen_text(), "application screen left behind")
        check(s.terminal_is_sane(), "terminal not restored")


def test_memory_that_runs_out_on_the_application_screen_ends_it_with_the_terminal_restored():
    if os.environ.get("QZ_SANITIZE"):
        raise Skipped("the sanitizers cannot run under a memory limit")
    with Session() as s:
        # 2.5 million menu entries: the script's 52 MB are read under the
        # limit, the entries built from it on the application's screen are not.
        script = s.path("huge-menu.qz")
        with open(script, "w") as f:
            f.write('OBJECT=SUBMENU\n  TITEL="~D~atei"\n')
            f.write('  ENTRY="Eintrag",1\n' * 2_500_000)
            f.write("END\n")
        s.start_qzapp(script, prefix="ulimit -v 150000; ")
        code = s.exit_code(timeout=20)
        check(code == 12, f"exit code {code}")
        s.wait_for("qzapp: Der Speicher reicht nicht aus; die Arbeit wurde abgebrochen.")
        check(s.pane_modes_restored(), f"modes left on: {s.pane_modes()}")
        check(s.terminal_is_sane(), "terminal not restored")


def test_a_script_whose_name_starts_with_a_dash():
    """"--" ends the options, and ./-name reaches such a script too."""
    with Session() as s:
        s.write("--help", TWO_MENUS)
        for args in (["--", "--help"], ["./--help"]):
            s.start_qzapp(*args, prefix=f"cd {shlex.quote(s.dir)} && ")
            s.wait_for("F10 Menü")
            check("Hilfe" in s.screen()[0], f"menu bar of {args}: {s.screen()[0]!r}")
            s.keys("M-x")
            check(s.exit_code() == 0, f"exit code of {args}")


def test_two_pull_downs_in_order():
    with Session() as s:
        script = s.write("menus.qz", TWO_MENUS)
        s.start_qzapp(script)
        s.wait_for("F10 Menü")
        bar = s.screen()[0]
        check(bar.index("≡") < bar.index("Datei") < bar.index("Hilfe"), f"bar: {bar!r}")
        # F10 highlights the pull-down added last; Left goes to Datei.
        s.keys("F10", "Left", "Down")
        s.wait_for("Schließen")
        s.keys("Right")
        s.wait_for("Über")
        check("Schließen" not in s.screen_text(), "old box still open")
        s.keys("Escape", "Escape", "Escape")
        s.wait_gone("Über")
        # Alt + hot letter.
        s.keys("M-d")
        s.wait_for("Öffnen")
        s.keys("Escape", "Escape")
        s.wait_gone("Öffnen")
        # The entry before any TITEL lands after "Programmende".
        s.keys("F10", "Right", "Down")
        s.wait_for("Programmende")
        lines = s.screen_text()
        check(lines.index("Programmende") < lines.index("Vor allem"), "entry order")
        s.keys("Escape", "Escape")
        # The mouse: a click on a title opens its pull-down, a click outside closes it.
        click(s, bar.index("Hilfe"), 0)
        s.wait_for("Über")
        click(s, 40, 15)
        s.wait_gone("Über")
        click(s, bar.index("Datei"), 0)
        s.wait_for("Schließen")
        line = next(i for i, l in enumerate(s.screen()) if "Schließen" in l)
        click(s, s.screen()[line].index("Schließen"), line)
        s.wait_gone("Schließen")
        s.keys("M-x")
        check(s.exit_code() == 0, "exit code")


def test_code_page_437_and_coded_scripts_show_their_umlauts():
    script = 'OBJECT=SUBMENU\r\n  TITEL="~Ü~bersicht"\r\n  ENTRY="Größe ändern",1\r\nEND\r\n'
    with Session() as s:
        dos = s.write("dos.qz", script.encode("cp437"))
        plain = s.write("plain.qz", script)
        coded = s.path("coded.qz")
        p = subprocess.run([QZCODE, "encode", plain, coded], capture_output=True, text=True)
        check(p.returncode == 0, f"qzcode: {p.stderr}")
        with open(coded, "rb") as f:
            check(b"bersicht" not in f.read(), "the coded script is readable")
        for path in (dos, coded):
            s.start_qzapp(path)
            s.wait_for("Übersicht")
            s.keys("F10", "Down")
            s.wait_for("Größe ändern")
            s.keys("Escape", "Escape", "M-x")
            check(s.exit_code() == 0, "exit code")


def test_resize_with_open_pull_down_and_signals():
    with Session() as s:
        script = s.write("menus.qz", TWO_MENUS)
        s.start_qzapp(script)
        s.wait_for("F10 Menü")
        s.keys("M-d")
        s.wait_for("Öffnen")
        for w, h in ((120, 40), (20, 5), (1, 1), (80, 25)):
            s.resize(w, h)
        # tmux changes the pane at once; the program's redraw comes after.
        s.wait_for("F10 Menü")
        s.wait_for("Öffnen")
        screen = s.screen()
        check("F10 Menü" in screen[24], f"status line after resize: {screen[24]!r}")
        check(len(screen[1]) <= 80, "width")
        s.keys("Escape", "Escape")
        pid = s.pid_of()
        check(pid is not None, "qzapp not running")
        os.kill(pid, signal.SIGTERM)
        code = s.exit_code()
        check(code != 0, "SIGTERM exit code")
        check(s.terminal_is_sane(), "terminal not restored after SIGTERM")
        s.start_qzapp(script)
        s.wait_for("F10 Menü")
        os.kill(s.pid_of(), signal.SIGHUP)
        s.exit_code()
        check(s.terminal_is_sane(), "terminal not restored after SIGHUP")


def test_a_terminal_that_cannot_show_the_screen_is_refused_untouched():
    cases = (("dumb", 'Das Terminal "dumb" kann den Cursor nicht frei setzen'),
             ("kein-solches-terminal", 'Unbekannter Terminaltyp "kein-solches-terminal"'),
             ("", "TERM ist nicht gesetzt"))
    with Session() as s:
        script = s.write("menus.qz", TWO_MENUS)
        for term, message in cases:
            s.type_line("clear")
            s.start_qzapp(script, prefix=f"TERM={term} ")
            check(s.exit_code() == 1, f"exit code for TERM={term!r}")
            s.wait_for(message)
            text = s.screen_text()
            check("F10" not in text and "░" not in text, f"drawn on TERM={term!r}:\n{text}")
            check(s.pane_modes_restored(), f"modes changed on TERM={term!r}: {s.pane_modes()}")
            check(s.terminal_is_sane(), f"terminal changed on TERM={term!r}")


def test_a_locale_without_unicode_draws_frames_with_the_terminals_own_set():
    # LANG unset, as over many ssh logins: the locale's set is ASCII.
    with Session(env={"LANG": "", "LC_ALL": ""}) as s:
        script = s.write("menus.qz", TWO_MENUS)
        s.start_qzapp(script)
        s.wait_for("F10 Menu")
        s.keys("M-d")
        s.wait_for("Oeffnen")
        screen = s.screen()
        # tmux shows a cell of the line-drawing set as its VT100 letter.
        check(screen[0].startswith(" =  Datei"), f"menu bar: {screen[0]!r}")
        check(screen[1] == "aaalqqqqqqqqqqqk" + "a" * 64, f"frame top: {screen[1]!r}")
        check(screen[2].startswith("aaax Oeffnen   x"), f"frame side: {screen[2]!r}")
        # German stand-ins take the blank behind them; the frame stays in its column.
        check(screen[3].startswith("aaax Schliessenx"), f"umlaut stand-in: {screen[3]!r}")
        check(screen[23] == "a" * 80, f"desktop: {screen[23]!r}")
        check("?" not in s.screen_text(), f"a character drawn as '?':\n{s.screen_text()}")
        raw = tmux("capture-pane", "-e", "-p", "-t", s.name).stdout
        check("\x0e" in raw, "frames not drawn in the terminal's line-drawing set")
        s.keys("Escape", "Escape", "M-x")
        check(s.exit_code() == 0, "exit code")
        check(s.terminal_is_sane(), "terminal not restored")


def test_the_linux_console_starts_and_ends_cleanly():
    # For TERM=linux ncurses loads the GPM mouse library, which keeps memory
    # for good: under LeakSanitizer that leak is suppressed, so the exit code
    # stays 0 and a leak of the program's own would still show. The
    # suppression names ncurses' function, which only the full unwinder
    # finds in the stack (a build without the sanitizers ignores the option).
    with Session(env={"TERM": "linux"}) as s:
        script = s.write("menus.qz", TWO_MENUS)
        s.start_qzapp(script, prefix='ASAN_OPTIONS="$ASAN_OPTIONS:fast_unwind_on_malloc=0" ')
        s.wait_for("F10 Menü")
        s.keys("M-d")
        s.wait_for("Öffnen")
        s.keys("Escape", "Escape", "M-x")
        check(s.exit_code() == 0, "exit code on the Linux console")
        check(s.terminal_is_sane(), "terminal not restored")


def test_stopped_and_continued_the_application_has_its_modes_again():
    with Session() as s:
        script = s.write("menus.qz", TWO_MENUS)
        s.start_qzapp(script)
        s.wait_for("F10 Menü")
        modes = s.pane_modes()
        os.kill(s.pid_of(), signal.SIGTSTP)
        s.wait_for("Stopped")
        check(s.pane_modes_restored(), f"modes left on while stopped: {s.pane_modes()}")
        s.run("fg")
        s.wait_for("F10 Menü")
        # A key makes the program take up its input again.
        s.keys("M-d")
        s.wait_for("Öffnen")
        check(s.pane_modes() == modes, f"modes {s.pane_modes()} after fg, {modes} before")
        s.keys("Escape", "Escape", "M-x")
        check(s.exit_code() == 0, "exit code after fg")
        check(s.terminal_is_sane(), "terminal not restored")


def test_every_ending_signal_restores_the_terminal():
    with Session() as s:
        script = s.write("menus.qz", TWO_MENUS)
        for signo in (signal.SIGQUIT, signal.SIGUSR1, signal.SIGUSR2, signal.SIGALRM,
                      signal.SIGPIPE, signal.SIGTERM, signal.SIGHUP, signal.SIGRTMIN):
            # SIGQUIT's default action dumps core; no core file is left behind.
            s.start_qzapp(script, prefix="ulimit -c 0; ")
            s.wait_for("F10 Menü")
            s.keys("M-d")
            s.wait_for("Öffnen")
            check(not s.pane_modes_restored(), f"modes not switched on: {s.pane_modes()}")
            os.kill(s.pid_of(), signo)
            code = s.exit_code()
            check(code == 128 + signo, f"exit code {code} after {signo!r}")
            check(s.pane_modes_restored(), f"modes left on after {signo!r}: {s.pane_modes()}")
            check(s.terminal_is_sane(), f"terminal not restored after {signo!r}")
            s.wait_gone("░")


def test_a_terminal_that_closes_under_a_nohup_started_program_ends_it():
    # nohup leaves SIGHUP ignored, so only the end of the terminal's input can
    # tell the program that its terminal is gone. The status goes to a file, as
    # the shell of the closed terminal goes with it.
    with Session() as s:
        script = s.write("menus.qz", TWO_MENUS)
        status = s.path("status")
        s.type_line(f"nohup sh -c '{os.path.abspath(QZAPP)} {script}; echo $? > {status}' "
                    "> /dev/null 2>&1")
        s.wait_for("F10 Menü")
        pid = s.pid_of()
        check(pid is not None, "qzapp not running")
        s.close()
        # The shell makes the file before it writes the status into it.
        deadline = time.monotonic() + 3
        while not written(status) and time.monotonic() < deadline:
            time.sleep(0.05)
        if not written(status):
            os.kill(pid, signal.SIGKILL)  # a program that spins for ever
            raise AssertionError("qzapp still runs after its terminal closed")
        with open(status) as f:
            code = int(f.read().strip())
        check(code == 128 + signal.SIGHUP, f"exit status {code}, not as for SIGHUP")


def written(path):
    """Whether path holds a whole line."""
    try:
        with open(path) as f:
            return f.read().endswith("\n")
    except OSError:
        return False


def process_runs(pid):
    """Whether pid is a process that has not ended (a zombie has)."""
    try:
        with open(f"/proc/{pid}/stat") as f:
            return f.read().rsplit(")", 1)[1].split()[0] != "Z"
    except OSError:
        return False


def test_a_terminal_that_closes_under_a_command_that_ignores_hangups_ends_both():
    # The command owns the terminal and ignores SIGHUP, as qzapp does under
    # nohup: only qzapp's watch on the terminal can end the command's job.
    with Session() as s:
        status, sleeper = s.path("status"), s.path("sleeper")
        script = s.write("dos.qz", "\n".join([
            "OBJECT=SUBMENU", '  TITEL="~D~atei"', '  ENTRY="Warten",1', "END",
            "OBJECT=DOS", "  NR=1",
            f"  CMD=\"trap '' HUP; sleep 1000 & echo $! > {sleeper}; wait\"", "END", ""]))
        s.type_line(f"nohup sh -c '{os.path.abspath(QZAPP)} {script}; echo $? > {status}' "
                    "> /dev/null 2>&1")
        s.wait_for("F10 Menü")
        pid = s.pid_of()
        check(pid is not None, "qzapp not running")
        s.keys("M-d")
        s.wait_for("Warten")
        s.keys("Enter")
        deadline = time.monotonic() + 3
        while not written(sleeper) and time.monotonic() < deadline:
            time.sleep(0.05)
        with open(sleeper) as f:
            sleep_pid = int(f.read().strip())
        s.close()
        deadline = time.monotonic() + 2
        while not written(status) and time.monotonic() < deadline:
            time.sleep(0.05)
        sleep_alive = process_runs(sleep_pid)
        if sleep_alive:
            os.kill(sleep_pid, signal.SIGKILL)
        if not written(status):
            os.kill(pid, signal.SIGKILL)
            raise AssertionError("qzapp still runs after its terminal closed under a command")
        check(not sleep_alive, "the command still runs after its terminal closed")
        with open(status) as f:
            code = int(f.read().strip())
        check(code == 128 + signal.SIGHUP, f"exit status {code}, not as for SIGHUP")


if __name__ == "__main__":
    run_tests(globals())
