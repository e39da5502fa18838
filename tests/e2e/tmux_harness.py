"""Drives the real qzapp binary in a tmux session, as a user at a terminal would."""

import os
import shlex
import subprocess
import sys
import tempfile
import time

QZAPP = os.environ.get("QZAPP", os.path.join(os.path.dirname(__file__), "../../build/qzapp"))
QZCODE = os.environ.get("QZCODE", os.path.join(os.path.dirname(__file__), "../../build/qzcode"))


def tmux(*args, check=True):
    return subprocess.run(["tmux", "-L", "qzapp-e2e", *args], check=check,
                          capture_output=True, text=True)


class Session:
    """One tmux session running a shell in which the test starts programs."""

    def __init__(self, width=80, height=25, env=None):
        self.name = f"qz{os.getpid()}_{int(time.time() * 1000) % 100000}"
        self.dir = tempfile.mkdtemp(prefix="qzapp-e2e-")
        self.rc_file = os.path.join(self.dir, "rc")
        environment = {"TERM": "xterm-256color", "LANG": "C.UTF-8", "LC_ALL": "C.UTF-8",
                       "PS1": "$ ", "HOME": self.dir}
        environment.update(env or {})
        exports = " ".join(f"{k}={shlex.quote(v)}" for k, v in environment.items())
        tmux("new-session", "-d", "-s", self.name, "-x", str(width), "-y", str(height),
             f"env -i PATH={shlex.quote(os.environ.get('PATH', '/usr/bin:/bin'))} {exports} "
             "bash --norc --noprofile")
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
        for k in keys:
            tmux("send-keys", "-t", self.name, k)
            time.sleep(pause)

    def text(self, literal):
        tmux("send-keys", "-t", self.name, "-l", "--", literal)
        time.sleep(0.15)

    def screen(self):
        return tmux("capture-pane", "-p", "-t", self.name).stdout.split("\n")

    def screen_text(self):
        return "\n".join(self.screen())

    def wait_for(self, needle, timeout=5.0):
        deadline = time.time() + timeout
        while time.time() < deadline:
            if needle in self.screen_text():
                return True
            time.sleep(0.05)
        raise AssertionError(f"{needle!r} did not appear; screen:\n{self.screen_text()}")

    def wait_gone(self, needle, timeout=5.0):
        deadline = time.time() + timeout
        while time.time() < deadline:
            if needle not in self.screen_text():
                return True
            time.sleep(0.05)
        raise AssertionError(f"{needle!r} did not go away; screen:\n{self.screen_text()}")

    def exit_code(self, timeout=5.0):
        deadline = time.time() + timeout
        while time.time() < deadline:
            if os.path.exists(self.rc_file):
                with open(self.rc_file) as f:
                    content = f.read().strip()
                if content:
                    return int(content)
            time.sleep(0.05)
        raise AssertionError(f"the program did not end; screen:\n{self.screen_text()}")

    def resize(self, width, height):
        tmux("resize-window", "-t", self.name, "-x", str(width), "-y", str(height))
        time.sleep(0.3)

    def pid_of(self, program="qzapp"):
        out = subprocess.run(["pgrep", "-n", "-f", os.path.abspath(QZAPP)], capture_output=True,
                             text=True).stdout.strip()
        return int(out) if out else None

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
        self.type_line(f"stty -a > {shlex.quote(out)}")
        deadline = time.time() + 5
        while time.time() < deadline:
            if os.path.exists(out) and os.path.getsize(out) > 0:
                time.sleep(0.1)
                with open(out) as f:
                    modes = f.read().split()
                return "icanon" in modes and "echo" in modes
            time.sleep(0.05)
        return False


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
    """Runs every test_ function of a test module; exits 1 when one failed."""
    failures = 0
    for name, fn in list(namespace.items()):
        if name.startswith("test_") and callable(fn):
            try:
                fn()
                print(f"ok   {name}")
            except Exception as e:  # noqa: BLE001
                failures += 1
                print(f"FAIL {name}: {e}")
    sys.exit(1 if failures else 0)
