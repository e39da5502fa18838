"""DOS command and batch objects end to end: real shells get the terminal and give it back."""

import os
import shutil
import signal
import sys
import time

sys.path.insert(0, os.path.dirname(__file__))
from tmux_harness import Session, check, child_states, click, fd_count, tmux, run_tests  # noqa: E402

SHELLS = [p for p in ("/bin/sh", shutil.which("bash"), shutil.which("dash")) if p]

MENU = """\
OBJECT=SUBMENU
  TITEL="~B~efehle"
{entries}END
"""


def script(entries, objects):
    """A script with one pull-down "Befehle"; entries are (hot letter, text, object number)."""
    lines = "".join(f'  ENTRY="~{key}~{text}",{nr}\n' for key, text, nr in entries)
    return MENU.format(entries=lines) + objects


def app_pid(s):
    """The qzapp started in this session: the child of the session's shell."""
    shell = tmux("display-message", "-p", "-t", s.name, "#{pane_pid}").stdout.strip()
    deadline = time.time() + 5
    while time.time() < deadline:
        for line in os.popen(f"ps --ppid {shell} -o pid=,comm=").read().splitlines():
            pid, comm = line.split(None, 1)
            if comm.strip() == "qzapp":
                return int(pid)
        time.sleep(0.05)
    raise AssertionError("qzapp not running")


def wait_children(pid, timeout=5.0):
    """The process ids of a process's children, once it has some."""
    deadline = time.time() + timeout
    while time.time() < deadline:
        out = os.popen(f"ps --ppid {pid} -o pid=").read().split()
        if out:
            return [int(p) for p in out]
        time.sleep(0.05)
    raise AssertionError("the command did not start")


def run_entry(s, key):
    """Opens the pull-down "Befehle" with Alt-B and picks the entry with the hot letter."""
    s.keys("M-b")
    s.wait_for("┌")
    s.keys(key)


def wait_file(path, timeout=10.0, content=None):
    deadline = time.time() + timeout
    while time.time() < deadline:
        if os.path.exists(path):
            with open(path, encoding="utf-8", errors="replace") as f:
                text = f.read()
            if content is None or content(text):
                return text
        time.sleep(0.05)
    raise AssertionError(f"{path} was not written")


def check_responds(s, entry_text):
    """The application is back: redrawn, keys and mouse work."""
    s.wait_for("F10 Menü")
    s.wait_for("░░░░")
    s.keys("M-b")
    s.wait_for(entry_text)
    s.keys("Escape", "Escape")
    s.wait_gone(entry_text)
    bar = s.screen()[0]
    click(s, bar.index("Befehle"), 0)
    s.wait_for(entry_text)
    s.keys("Escape", "Escape")
    s.wait_gone(entry_text)


def quit_app(s):
    s.keys("M-x")
    check(s.exit_code() == 0, "exit code after Alt-X")
    check(s.terminal_is_sane(), "terminal not restored")


def test_variables_reach_the_command_in_every_shell():
    for shell in SHELLS:
        with Session(env={"COMSPEC": shell}) as s:
            out = s.path("out")
            for name in ("a.txt", "b.txt"):
                s.write(name, "")
            objects = f"""\
OBJECT=INPUTBOX
  NR=10
  TITEL="Text"
  INPUT="~T~ext:"
  TYPE=STRING
  LEN=40
  VAR=1
END
OBJECT=INPUTBOX
  NR=11
  TITEL="Datei"
  INPUT="~D~atei:"
  TYPE=FILE
  LEN=40
  VAR=2
END
OBJECT=INPUTBOX
  NR=12
  TITEL="Maske"
  INPUT="~M~aske:"
  TYPE=FILEMASK
  LEN=40
  VAR=3
END
OBJECT=DOS
  NR=20
  CMD="cd {s.dir} && printf '%s|' %%1 > {out}1.tmp && mv {out}1.tmp {out}1"
END
OBJECT=DOS
  NR=21
  CMD="cd {s.dir} && printf '%s|' %%2 > {out}2.tmp && mv {out}2.tmp {out}2"
END
OBJECT=DOS
  NR=22
  CMD="cd {s.dir} && printf '%s|' %%3 > {out}3.tmp && mv {out}3.tmp {out}3"
END
OBJECT=BATCH
  NR=30
  CMD=10,20
END
OBJECT=BATCH
  NR=31
  CMD=11,21
END
OBJECT=BATCH
  NR=32
  CMD=12,22
END
"""
            path = s.write("vars.qz", script([("T", "ext", 30), ("D", "atei", 31),
                                              ("M", "aske", 32)], objects))
            s.start_qzapp(path)
            s.wait_for("F10 Menü")
            # Free text goes in as typed: the shell splits it into words.
            run_entry(s, "t")
            s.wait_for("Text:")
            s.text("Hallo  Welt")
            s.keys("Enter")
            got = wait_file(f"{out}1")
            check(got == "Hallo|Welt|", f"{shell}: text arrived as {got!r}")
            check_responds(s, "atei")
            # A name stays one word, however it looks; unescaped it would create "pwned".
            name = "o'k$(touch${IFS}pwned)&{a}!#~`x`"
            run_entry(s, "d")
            s.wait_for("Datei:")
            s.text(name)
            s.keys("Enter")
            got = wait_file(f"{out}2")
            check(got == name + "|", f"{shell}: name arrived as {got!r}")
            check(not os.path.exists(s.path("pwned")), f"{shell}: the name ran a command")
            check_responds(s, "atei")
            # A mask keeps its wildcards for the shell.
            run_entry(s, "m")
            s.wait_for("Maske:")
            s.text("*.txt")
            s.keys("Enter")
            check(wait_file(f"{out}3") == "a.txt|b.txt|", f"{shell}: mask not expanded")
            check_responds(s, "atei")
            quit_app(s)


def test_a_name_that_starts_with_a_dash_is_no_option():
    with Session(env={"COMSPEC": "/bin/sh"}) as s:
        out = s.path("out")
        victim = s.path("victim")
        s.write("-x", "inhalt\n")
        s.write("zweite", "zweite\n")
        objects = "".join(f"""\
OBJECT=INPUTBOX
  NR={10 + n}
  TITEL="Pfad"
  INPUT="~P~fad:"
  TYPE=PATH
  LEN=60
  VAR={n}
END
OBJECT=DOS
  NR={20 + n}
  CMD="cd {s.dir} && sort %%{n} zweite > {out}.tmp 2>&1; mv {out}.tmp {out}"
END
OBJECT=BATCH
  NR={30 + n}
  CMD={10 + n},{20 + n}
END
""" for n in (1, 2))
        path = s.write("dash.qz", script([("O", "ption", 31), ("D", "atei", 32)], objects))
        s.start_qzapp(path)
        s.wait_for("F10 Menü")
        # As an option, "-o<file>" would make sort write that file.
        run_entry(s, "o")
        s.wait_for("Pfad:")
        s.text(f"-o{victim}")
        s.keys("Enter")
        wait_file(out)
        check(not os.path.exists(victim), "the name was read as an option")
        check_responds(s, "ption")
        # "./-x" names the same file as "-x".
        os.remove(out)
        run_entry(s, "d")
        s.wait_for("Pfad:")
        s.text("-x")
        s.keys("Enter")
        got = wait_file(out)
        check("inhalt" in got, f"the file -x was not read: {got!r}")
        check_responds(s, "ption")
        quit_app(s)


def test_overlong_command_is_refused_and_not_run():
    with Session(env={"COMSPEC": "/bin/sh"}) as s:
        out = s.path("out")
        objects = f"""\
OBJECT=INPUTBOX
  NR=10
  TITEL="Text"
  INPUT="~T~ext:"
  TYPE=STRING
  LEN=200
  VAR=1
END
OBJECT=DOS
  NR=20
  CMD="echo %%1%%1 > {out}"
END
OBJECT=BATCH
  NR=30
  CMD=10,20
END
"""
        path = s.write("long.qz", script([("T", "ext", 30)], objects))
        s.start_qzapp(path)
        s.wait_for("F10 Menü")
        run_entry(s, "t")
        s.wait_for("Text:")
        s.text("x" * 130)
        s.keys("Enter")
        s.wait_for("länger als 255")
        check("░░░░" in s.screen_text(), "the terminal was handed over")
        s.keys("Enter")
        s.wait_gone("länger als 255")
        time.sleep(0.3)
        check(not os.path.exists(out), "the cut command ran")
        check_responds(s, "ext")
        quit_app(s)


def test_missing_interpreter_gives_the_dos_error_box():
    with Session(env={"COMSPEC": "/nonexistent"}) as s:
        path = s.write("dos.qz", script([("L", "os", 1)],
                                        "OBJECT=DOS\n  NR=1\n  CMD=\"true\"\nEND\n"))
        s.start_qzapp(path)
        s.wait_for("F10 Menü")
        run_entry(s, "l")
        s.wait_for("Datei nicht gefunden")
        check("Error" in s.screen_text(), "error title")
        s.keys("Enter")
        s.wait_gone("Datei nicht gefunden")
        check("Bitte warten" not in s.screen_text(), "notice left behind")
        check_responds(s, "os")
        quit_app(s)


def test_without_comspec_the_standard_shell_runs():
    with Session() as s:
        out = s.path("out")
        path = s.write("dos.qz", script([("L", "os", 1)],
                                        f"OBJECT=DOS\n  NR=1\n  CMD=\"printf %s $0 > {out}\"\nEND\n"))
        s.start_qzapp(path, prefix="env -u COMSPEC ")
        s.wait_for("F10 Menü")
        run_entry(s, "l")
        check(wait_file(out) == "/bin/sh", "interpreter without COMSPEC")
        check_responds(s, "os")
        quit_app(s)


def test_interactive_shell_and_back():
    for shell in SHELLS:
        with Session(env={"COMSPEC": shell}) as s:
            path = s.write("dos.qz", script([("S", "hell", 1)], "OBJECT=DOS\n  NR=1\nEND\n"))
            s.start_qzapp(path)
            s.wait_for("F10 Menü")
            run_entry(s, "s")
            s.wait_for("Mit Exit kommen Sie zurück zur Anwendung")
            check("░" not in s.screen_text(), f"{shell}: screen not cleared")
            s.type_line("echo summe=$((20+22))")
            s.wait_for("summe=42")
            s.type_line("exit")
            s.wait_gone("summe=42")
            screen = s.screen()
            check(screen[1] == "░" * 80 and screen[23] == "░" * 80, f"{shell}: not redrawn")
            check_responds(s, "hell")
            quit_app(s)


def test_clear_off_keeps_the_screen_and_writes_over_it():
    with Session(env={"COMSPEC": "/bin/sh"}) as s:
        objects = """\
OBJECT=DOS
  NR=1
  CLEAR=OFF
  CMD="echo QZAUSGABE; sleep 2"
END
OBJECT=DOS
  NR=2
  CMD="sleep 2"
END
"""
        path = s.write("dos.qz", script([("O", "hne Löschen", 1), ("M", "it Löschen", 2)], objects))
        s.start_qzapp(path)
        s.wait_for("F10 Menü")
        run_entry(s, "o")
        s.wait_for("Bitte warten Sie etwas, der")
        started = time.time()
        s.wait_for("QZAUSGABE")
        waited = time.time() - started
        check(waited > 0.6, f"output after {waited:.2f} s, not after the second's wait")
        text = s.screen_text()
        check("░░░░" in text and "Befehl wird ausgeführt" in text,
              "the application's screen did not stay under the output")
        s.wait_gone("QZAUSGABE", timeout=6)
        check("Bitte warten" not in s.screen_text(), "notice left behind")
        check_responds(s, "Löschen")
        # With the default the command gets a cleared screen.
        run_entry(s, "m")
        s.wait_gone("F10 Menü")
        time.sleep(0.3)
        check("░" not in s.screen_text(), "screen not cleared for the command")
        s.wait_for("F10 Menü", timeout=6)
        check_responds(s, "Löschen")
        quit_app(s)


def test_pause_on_error_waits_for_a_key_and_shows_the_status():
    with Session(env={"COMSPEC": "/bin/sh"}) as s:
        objects = """\
OBJECT=DOS
  NR=1
  CMD="echo QZFEHLER; exit 3"
  PAUSE=ERROR
END
OBJECT=DOS
  NR=2
  CMD="echo QZGUT"
  PAUSE=ERROR
END
OBJECT=DOS
  NR=3
  CLEAR=OFF
  CMD="kill -TERM $$"
  PAUSE=ON
END
"""
        entries = [("F", "ehler", 1), ("G", "ut", 2), ("S", "ignal", 3)]
        s.start_qzapp(s.write("pause.qz", script(entries, objects)))
        s.wait_for("F10 Menü")
        run_entry(s, "f")
        s.wait_for("Der Befehl endete mit Status 3. Weiter mit einer beliebigen Taste")
        check("QZFEHLER" in s.screen_text(), "the command's output is not on the terminal")
        time.sleep(0.5)
        check("F10 Menü" not in s.screen_text(), "the screen came back without a key")
        s.keys("x")
        check_responds(s, "ehler")
        # A command that ends well does not wait.
        run_entry(s, "g")
        s.wait_for("F10 Menü")
        check("Weiter mit" not in s.screen_text(), "paused after a good command")
        check_responds(s, "ehler")
        # Over the kept screen, with the signal's name; Ctrl-C is a key too.
        run_entry(s, "s")
        s.wait_for("Der Befehl endete durch Signal SIGTERM.")
        s.keys("C-c")
        check_responds(s, "ehler")
        quit_app(s)


def test_ctrl_c_ends_the_command_not_the_application():
    with Session(env={"COMSPEC": "/bin/sh"}) as s:
        path = s.write("dos.qz", script([("W", "arten", 1)],
                                        "OBJECT=DOS\n  NR=1\n  CMD=\"sleep 30\"\nEND\n"))
        s.start_qzapp(path)
        s.wait_for("F10 Menü")
        pid = app_pid(s)
        run_entry(s, "w")
        s.wait_gone("F10 Menü")
        wait_children(pid)
        started = time.time()
        s.keys("C-c")
        s.wait_for("F10 Menü", timeout=5)
        check(time.time() - started < 5, "sleep was not ended")
        check(os.path.exists(f"/proc/{pid}"), "the application ended")
        check("Error" not in s.screen_text(), "an exit status was reported")
        check_responds(s, "arten")
        quit_app(s)


def test_two_hundred_commands_leave_nothing_behind():
    with Session(env={"COMSPEC": "/bin/sh"}) as s:
        count = s.path("count")
        objects = f"""\
OBJECT=DOS
  NR=1
  CMD="echo x >> {count}"
END
OBJECT=BATCH
  NR=2
  CMD={",".join(["1"] * 100)}
END
"""
        path = s.write("dos.qz", script([("H", "undert", 2)], objects))
        s.start_qzapp(path)
        s.wait_for("F10 Menü")
        pid = app_pid(s)
        fds = fd_count(pid)
        for total in (100, 200):
            run_entry(s, "h")
            wait_file(count, timeout=120, content=lambda t, n=total: t.count("x") == n)
            check_responds(s, "undert")
        with open(count) as f:
            check(f.read().count("x") == 200, "not every command ran")
        check(child_states(pid) == [], f"children left: {child_states(pid)}")
        check(fd_count(pid) == fds, f"descriptors {fds} before, {fd_count(pid)} after")
        quit_app(s)


def process_alive(pid):
    """True while a process exists and is not a zombie."""
    try:
        with open(f"/proc/{pid}/stat") as f:
            return f.read().rsplit(")", 1)[1].split()[0] != "Z"
    except FileNotFoundError:
        return False


def group_members(group):
    """The live processes of a process group."""
    out = os.popen("ps -e -o pid=,pgid=,stat=").read().split("\n")
    return [int(f[0]) for f in (line.split() for line in out)
            if len(f) == 3 and int(f[1]) == group and not f[2].startswith("Z")]


def terminal_foreground(pid):
    """The process group that holds the terminal of a process."""
    return int(os.popen(f"ps -o tpgid= -p {pid}").read().strip())


def test_a_signal_ends_the_whole_command_with_the_application():
    for shell in SHELLS:
        for signo in (signal.SIGTERM, signal.SIGHUP):
            with Session(env={"COMSPEC": shell}) as s:
                # sleep is not the last command, so the interpreter runs it as its own child.
                path = s.write("dos.qz", script([("W", "arten", 1)],
                                                'OBJECT=DOS\n  NR=1\n  CMD="echo x; sleep 30; echo y"'
                                                "\nEND\n"))
                s.start_qzapp(path)
                s.wait_for("F10 Menü")
                pid = app_pid(s)
                run_entry(s, "w")
                s.wait_gone("F10 Menü")
                child = wait_children(pid)[0]
                wait_children(child)
                group = os.getpgid(child)
                try:
                    check(group == child and group != os.getpgid(pid),
                          f"{shell}: the command has no process group of its own")
                    check(terminal_foreground(child) == group,
                          f"{shell}: the command is not the terminal's foreground job")
                    os.kill(pid, signo)
                    s.exit_code(timeout=40)
                    check(s.terminal_is_sane(), f"{shell}: terminal not restored after {signo!r}")
                    deadline = time.time() + 5
                    while time.time() < deadline and group_members(group):
                        time.sleep(0.05)
                    check(not group_members(group),
                          f"{shell}: {group_members(group)} outlived the application ({signo!r})")
                finally:
                    try:
                        os.killpg(group, signal.SIGKILL)
                    except ProcessLookupError:
                        pass


# The command switches echo off: after fg it must be off again, whatever the
# user's shell did to the terminal meanwhile.
READ_COMMAND = """\
OBJECT=DOS
  NR=1
  CMD="stty -echo; printf Eingabe:; read x; stty echo; echo got-$x > {out}"
END
"""


def shell_pid(s):
    """The process id of the session's shell, which leads its own process group."""
    return int(tmux("display-message", "-p", "-t", s.name, "#{pane_pid}").stdout.strip())


def stop_and_fg(s, shell, stop):
    """Stops the job while the command reads, continues it with fg and checks the command reads on."""
    out = s.path("out")
    path = s.write("dos.qz", script([("L", "esen", 1)], READ_COMMAND.format(out=out)))
    s.start_qzapp(path)
    s.wait_for("F10 Menü")
    pid = app_pid(s)
    run_entry(s, "l")
    s.wait_for("Eingabe:")
    stop(pid)
    # The whole job stops and the user's shell has the terminal.
    s.wait_for("Stopped")
    time.sleep(0.3)
    check("F10 Menü" not in s.screen_text(), f"{shell}: repainted on stop")
    check(terminal_foreground(pid) == shell_pid(s), f"{shell}: the shell has no terminal")
    s.type_line("stty echo")
    s.run("fg")
    time.sleep(0.5)
    check("F10 Menü" not in s.screen_text(), f"{shell}: repainted over the command")
    s.text("hallo")
    check("hallo" not in s.screen_text(), f"{shell}: the command's terminal modes were lost")
    s.keys("Enter")
    got = wait_file(out)
    check(got == "got-hallo\n", f"{shell}: the command read {got!r}")
    check_responds(s, "esen")
    quit_app(s)


def test_ctrl_z_and_fg_give_the_command_its_terminal_back():
    for shell in SHELLS:
        with Session(env={"COMSPEC": shell}) as s:
            stop_and_fg(s, shell, lambda pid, s=s: s.keys("C-z"))


def test_a_stop_sent_to_the_application_stops_the_command_with_it():
    with Session(env={"COMSPEC": "/bin/sh"}) as s:
        stop_and_fg(s, "/bin/sh", lambda pid: os.kill(pid, signal.SIGTSTP))


if __name__ == "__main__":
    run_tests(globals())
