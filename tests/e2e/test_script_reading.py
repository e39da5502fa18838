"""Reading the script: from pipes and FIFOs, endless or huge sources, long paths, odd names."""

import os
import shlex
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(__file__))
from tmux_harness import QZAPP, ScratchDir, Session, check, run_tests  # noqa: E402

MENU = 'OBJECT=SUBMENU\\nTITEL="~D~atei"\\nENTRY="Eins",1\\nEND\\n'


def quit_app(s):
    s.keys("M-x")
    check(s.exit_code() == 0, "exit code after Alt-X")


def test_script_from_process_substitution():
    with Session() as s:
        s.run(f"{shlex.quote(os.path.abspath(QZAPP))} <(printf '{MENU}')")
        s.wait_for("F10 Menü")
        s.wait_for("Datei")
        quit_app(s)


def test_endless_and_huge_scripts_are_refused_on_the_plain_terminal():
    with Session() as s:
        big = s.path("gross.qz")
        with open(big, "wb") as f:
            f.truncate(64 * 1024 * 1024 + 1)
        for source in ("/dev/zero", big):
            s.start_qzapp(source)
            check(s.exit_code(timeout=20) == 27, f"exit code for {source}")
            report = f'Fehler beim Lesen der Skriptdatei "{source}" (Eingabefehler 27'
            check(report in "".join(s.screen()), f"no report for {source}: {s.screen_text()}")
            check("░" not in s.screen_text(), "the application screen came up")
        check(s.terminal_is_sane(), "terminal not restored")


def test_fifo_without_writer_waits_on_the_plain_terminal_and_ctrl_c_ends_it():
    with Session() as s:
        fifo = s.path("skript.fifo")
        os.mkfifo(fifo)
        s.start_qzapp(fifo)
        time.sleep(0.5)
        check("░" not in s.screen_text(), "the application screen came up while waiting")
        s.keys("C-c")
        # Ctrl-C also ends the shell's command list: ask for the status afterwards.
        s.type_line("echo status=$?")
        s.wait_for("status=130")
        check(s.terminal_is_sane(), "terminal not restored")


def test_script_at_a_path_longer_than_255_characters_is_opened():
    with Session() as s:
        deep = s.dir
        for part in ("a" * 100, "b" * 100, "c" * 100):
            deep = os.path.join(deep, part)
        os.makedirs(deep)
        path = os.path.join(deep, "skript.qz")
        check(len(path) > 255, "path not long enough")
        with open(path, "w", encoding="utf-8") as f:
            f.write(MENU.replace("\\n", "\n"))
        s.start_qzapp(path)
        s.wait_for("Datei")
        quit_app(s)


def test_control_bytes_of_the_path_are_shown_as_escapes():
    with ScratchDir() as base:
        name = os.path.join(base, "qz\x1b[2J\x07dir")
        os.mkdir(name)
        p = subprocess.run([QZAPP, name], capture_output=True, stdin=subprocess.DEVNULL,
                           timeout=10)
    check(p.returncode == 21, f"exit code {p.returncode}")
    check(b"\x1b" not in p.stderr and b"\x07" not in p.stderr, f"raw bytes in {p.stderr!r}")
    check(b'/qz\\x1b[2J\\x07dir"' in p.stderr, f"report {p.stderr!r}")


if __name__ == "__main__":
    run_tests(globals())
