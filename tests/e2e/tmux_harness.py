"""Drives the real qzapp binary in a tmux session, as a user at a terminal would.

Every test process has a tmux server of its own, so test files and their
functions run in parallel. A test module ends with run_tests(globals()); run
as `python3 test_x.py [test_name ...]` it runs the named functions, or all.
"""

import atexit
import functools
import itertools
import os
import shlex
import shutil
import subprocess
import sys
import time
import traceback

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../support"))
from scratch_dir import ScratchDir, make_scratch_dir, remove_scratch_dir  # noqa: E402,F401

QZAPP = os.environ.get("QZAPP", os.path.join(os.path.dirname(__file__), "../../build/qzapp"))
QZCODE = os.environ.get("QZCODE", os.path.join(os.path.dirname(__file__), "../../build/qzcode"))

# This process's own tmux server, on a socket in a folder of its own and
# started without a configuration file, so that nothing of a user's tmux
# setup changes what the tests see.
_SERVER_DIR = make_scratch_dir()
SOCKET = os.path.join(_SERVER_DIR, "socket")
# How often the screen is read while waiting for it.
POLL = 0.01
# How long a screen that changed must stay the same to count as drawn.
QUIET = 0.01
# After a lone Esc the key decoder waits (50 ms) to see whether a sequence
# follows; the next key must come later than that, or the two read as
# Alt + key. A screen that changed after the Esc shows that it was taken.
ESC_DELAY = 0.15
LONE_ESC = ("Escape", "Esc", "C-[")

# The exit code of a test run whose tests all skipped; CTest shows them as skipped.
SKIP_CODE = 77
# The shared fixtures beside the project: real files none of us wrote.
SHARED_FIXTURES = os.environ.get(
    "QZ_FIXTURES_DIR", os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../../shared/fixtures"))

_session_numbers = itertools.count(1)
_session_dirs = []


def tmux(*args, check=True):
    return subprocess.run(["tmux", "-S", SOCKET, "-f", "/dev/null", *args], check=check,
                          capture_output=True, text=True)


@atexit.register
def _clean_up():
    """Ends this process's tmux server and removes the sessions' folders (at
    the end, as a test may still read a file after its session closed)."""
    subprocess.run(["tmux", "-S", SOCKET, "kill-server"], capture_output=True)
    for folder in [_SERVER_DIR, *_session_dirs]:
        remove_scratch_dir(folder)


def _children_by_parent():
    """Every process's children, read from /proc."""
    children = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as f:
                stat = f.read()
        except OSError:
            continue
        # The command name in parentheses may hold blanks and parentheses:
        # the state and the parent's id follow the last ")".
        ppid = int(stat[stat.rindex(")") + 2:].split()[1])
        children.setdefault(ppid, []).append(int(entry))
    return children


def descendants(pid):
    """The ids of the processes below pid in the process tree, nearest first."""
    children = _children_by_parent()
    found, queue = [], [pid]
    while queue:
        for child in sorted(children.get(queue.pop(0), [])):
            found.append(child)
            queue.append(child)
    return found


def command_name(pid):
    """A process's command name as the kernel keeps it (15 characters), or None."""
    try:
        with open(f"/proc/{pid}/comm") as f:
            return f.read().strip()
    except OSError:
        return None


class Session:
    """One tmux session running a shell in which the test starts programs."""

    def __init__(self, width=80, height=25, env=None):
        self.name = f"qz{os.getpid()}_{next(_session_numbers)}"
        self.dir = make_scratch_dir()
        _session_dirs.append(self.dir)
        self.rc_file = os.path.join(self.dir, "rc")
        environment = {"TERM": "xterm-256color", "LANG": "C.UTF-8", "LC_ALL": "C.UTF-8",
                       "PS1": "$ ", "HOME": self.dir}
        # A sanitizer build reads its options (and leak suppressions) from these.
        for name in ("ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"):
            if name in os.environ:
                environment[name] = os.environ[name]
        environment.update(env or {})
        exports = " ".join(f"{k}={shlex.quote(v)}" for k, v in environment.items())
        tmux("new-session", "-d", "-s", self.name, "-x", str(width), "-y", str(height),
             f"env -i PATH={shlex.quote(os.environ.get('PATH', '/usr/bin:/bin'))} {exports} "
             "bash --norc --noprofile",
             # The server outlives the process's last session, so that the
             # next session does not race a server on its way out.
             ";", "set-option", "-s", "exit-empty", "off")
        tmux("set-option", "-t", self.name, "window-size", "manual", check=False)
        tmux("resize-window", "-t", self.name, "-x", str(width), "-y", str(height), check=False)
        self.wait_for("$")

    def close(self):
        tmux("kill-session", "-t", self.name, check=False)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def path(self, name):
        return os.path.join(self.dir, name)

    def write(self, name, content, encoding="utf-8"):
        p = self.path(name)
        mode = "wb" if isinstance(content, bytes) else "w"
        with open(p, mode, **({} if mode == "wb" else {"encoding": encoding})) as f:
            f.write(content)
        return p

    def run(self, command):
        """Starts a command line in the shell; its exit code lands in rc_file."""
        if os.path.exists(self.rc_file):
            os.remove(self.rc_file)
        self.type_line(f"{command}; echo $? > {shlex.quote(self.rc_file)}")

    def start_qzapp(self, *args, prefix=""):
        quoted = " ".join(shlex.quote(a) for a in args)
        self.run(f"{prefix}{shlex.quote(os.path.abspath(QZAPP))} {quoted}")

    def type_line(self, text):
        tmux("send-keys", "-t", self.name, "-l", "--", text)
        tmux("send-keys", "-t", self.name, "Enter")

    def keys(self, *keys, pause=0.15):
        """Sends tmux key names one by one. After each key the screen is given
        time to show it: until it has changed and is drawn, or at most pause
        seconds when it does not change."""
        for k in keys:
            before = self.drawn()
            tmux("send-keys", "-t", self.name, k)
            self.settle(before, max(pause, ESC_DELAY) if k in LONE_ESC else pause)

    def text(self, literal, pause=0.15):
        """Sends text as typed, or raw input such as a mouse report."""
        before = self.drawn()
        tmux("send-keys", "-t", self.name, "-l", "--", literal)
        self.settle(before, max(pause, ESC_DELAY) if literal == "\x1b" else pause)

    def drawn(self):
        """What the terminal shows, colours and cursor position included: a
        key that only moves a highlight or the caret changes it too."""
        return tmux("capture-pane", "-p", "-e", "-t", self.name, ";",
                    "display-message", "-p", "-t", self.name,
                    "#{cursor_x},#{cursor_y},#{cursor_flag}").stdout

    def settle(self, before, pause=0.15, limit=5.0):
        """Waits until drawn() differs from before and has then stayed the
        same for a moment. Returns after pause seconds when nothing changes,
        and after limit seconds when it keeps changing."""
        start = time.monotonic()
        last, changed_at = before, None
        while True:
            time.sleep(POLL)
            now = time.monotonic()
            current = self.drawn()
            if current != last:
                last, changed_at = current, now
            elif changed_at is not None and now - changed_at >= QUIET:
                return
            if changed_at is None and now - start >= pause:
                return
            if now - start >= limit:
                return

    def screen(self):
        return tmux("capture-pane", "-p", "-t", self.name).stdout.split("\n")

    def screen_text(self):
        return "\n".join(self.screen())

    def wait_for(self, needle, timeout=5.0):
        deadline = time.time() + timeout
        while time.time() < deadline:
            if needle in self.screen_text():
                return True
            time.sleep(POLL)
        raise AssertionError(f"{needle!r} did not appear; screen:\n{self.screen_text()}")

    def wait_gone(self, needle, timeout=5.0):
        deadline = time.time() + timeout
        while time.time() < deadline:
            if needle not in self.screen_text():
                return True
            time.sleep(POLL)
        raise AssertionError(f"{needle!r} did not go away; screen:\n{self.screen_text()}")

    def exit_code(self, timeout=5.0):
        deadline = time.time() + timeout
        while time.time() < deadline:
            if os.path.exists(self.rc_file):
                with open(self.rc_file) as f:
                    content = f.read().strip()
                if content:
                    return int(content)
            time.sleep(POLL)
        raise AssertionError(f"the program did not end; screen:\n{self.screen_text()}")

    def resize(self, width, height):
        """Resizes the window and gives the program time to redraw."""
        before = self.drawn()
        tmux("resize-window", "-t", self.name, "-x", str(width), "-y", str(height))
        self.settle(before, pause=0.3)

    def pane_pid(self):
        """The id of the shell process in the session's pane."""
        return int(tmux("display-message", "-p", "-t", self.name, "#{pane_pid}").stdout)

    def pid_of(self, program=None, timeout=5.0):
        """The id of a program (qzapp unless named) that runs in this session's
        pane, found in the pane's process tree; None when it does not run
        there within timeout seconds."""
        name = os.path.basename(program or QZAPP)[:15]
        shell = self.pane_pid()
        deadline = time.time() + timeout
        while True:
            for pid in descendants(shell):
                if command_name(pid) == name:
                    return pid
            if time.time() >= deadline:
                return None
            time.sleep(POLL)

    def pane_modes(self):
        """The terminal modes tmux sees in the pane that a program may leave switched on."""
        names = ("alternate_on", "cursor_flag", "keypad_flag", "keypad_cursor_flag",
                 "mouse_any_flag", "mouse_button_flag", "mouse_standard_flag", "mouse_sgr_flag")
        out = tmux("display-message", "-p", "-t", self.name,
                   " ".join(f"#{{{n}}}" for n in names)).stdout.split()
        return dict(zip(names, out))

    def pane_modes_restored(self):
        """True when the pane is back on the normal screen, cursor shown, keypad and mouse off."""
        modes = self.pane_modes()
        return modes.pop("cursor_flag") == "1" and all(v == "0" for v in modes.values())

    def terminal_is_sane(self):
        """True when the shell's terminal is in cooked mode with echo again."""
        out = self.path("stty")
        done = self.path("stty.done")
        for old in (out, done):
            if os.path.exists(old):
                os.remove(old)
        self.type_line(f"stty -a > {shlex.quote(out)}; : > {shlex.quote(done)}")
        deadline = time.time() + 5
        while time.time() < deadline:
            if os.path.exists(done):
                with open(out) as f:
                    modes = f.read().split()
                return "icanon" in modes and "echo" in modes
            time.sleep(POLL)
        return False


class Skipped(Exception):
    """A test that cannot run here says so by raising this with the reason."""


_reading_shared_fixtures = False


def uses_shared_fixtures(test):
    """Marks a test that reads the shared fixtures, on the line right above
    its def: tests/CMakeLists.txt gives it the CTest label "fixtures", by
    which CI checks that it skips where the fixtures are missing. Only such
    a test may call shared_fixture."""

    @functools.wraps(test)
    def run():
        global _reading_shared_fixtures
        _reading_shared_fixtures = True
        try:
            return test()
        finally:
            _reading_shared_fixtures = False
    return run


def shared_fixture(relative):
    """The path of a file in the shared fixtures; the test skips when the
    fixtures (../shared/fixtures beside the project) are not here."""
    check(_reading_shared_fixtures, "a test that reads the shared fixtures is marked "
          "@uses_shared_fixtures")
    path = os.path.join(SHARED_FIXTURES, relative)
    if not os.path.exists(path):
        raise Skipped(f"{relative} of the shared fixtures is not here ({SHARED_FIXTURES})")
    return path


def row(screen, y):
    return screen[y] if y < len(screen) else ""


def check(condition, message):
    if not condition:
        raise AssertionError(message)


def click(session, x, y):
    """A left click at screen cell (x, y), counted from 0, as an xterm reports it (SGR)."""
    session.text(f"\x1b[<0;{x + 1};{y + 1}M\x1b[<0;{x + 1};{y + 1}m")


def fd_count(pid):
    """The number of open file descriptors of a process."""
    return len(os.listdir(f"/proc/{pid}/fd"))


def child_states(pid):
    """The state letters of a process's children (Z for a zombie)."""
    out = subprocess.run(["ps", "--ppid", str(pid), "-o", "stat="], capture_output=True,
                         text=True).stdout
    return [line.strip() for line in out.splitlines() if line.strip()]


def run_tests(namespace):
    """Runs the test_ functions named on the command line, or all of the
    module's in order; exits 1 when one failed, 2 for an unknown name and
    SKIP_CODE when every test that ran was skipped."""
    tests = {name: fn for name, fn in namespace.items()
             if name.startswith("test_") and callable(fn)}
    names = sys.argv[1:] or list(tests)
    unknown = [name for name in names if name not in tests]
    if unknown:
        print(f"no such test: {', '.join(unknown)}; the module has: {', '.join(tests)}")
        sys.exit(2)
    failures = skipped = 0
    for name in names:
        started = time.monotonic()
        try:
            tests[name]()
            print(f"ok   {name} ({time.monotonic() - started:.1f} s)")
        except Skipped as e:
            skipped += 1
            print(f"skip {name}: {e}")
        except Exception as e:  # noqa: BLE001
            failures += 1
            print(f"FAIL {name} ({time.monotonic() - started:.1f} s): {e}")
            traceback.print_exc()
    if failures:
        sys.exit(1)
    sys.exit(SKIP_CODE if skipped == len(names) else 0)
