"""File and directory boxes end to end: picked names reach a command as one unchanged argument."""

import atexit
import os
import shutil
import sys
import time

sys.path.insert(0, os.path.dirname(__file__))
from tmux_harness import (Session, check, make_scratch_dir, remove_scratch_dir,  # noqa: E402
                          run_tests)

# Names that a shell would split, expand or run, and names that are not UTF-8.
FILE_NAMES = [b"a b.txt", b"q\"u'ote.txt", b"$(touch pwned).txt", b"semi;colon,comma.txt",
              b"bad\xff\xfe.txt"]
# Where the command writes; short, so that the commands stay within 255 characters.
_OUT_DIR = make_scratch_dir()
atexit.register(remove_scratch_dir, _OUT_DIR)
OUT_FILE = os.path.join(_OUT_DIR, "out")
DIR_NAMES = [b"dir with blank", b"$(touch pwned)", b"it's \"quoted\"", b"d\xe4\xff"]


def boxes_script(mask):
    """Menu entry "Wählen" runs a batch: FILEBOX into 1, DIRBOX into 2, a command with both.
    The command writes its arguments and its working directory to $OUT."""
    return f"""\
OBJECT=SUBMENU
  TITEL="~B~oxen"
  ENTRY="~W~ählen",30
END
OBJECT=FILEBOX
  NR=10
  FILE="{mask}"
  TITEL="Datei wählen"
  VAR=1
END
OBJECT=DIRBOX
  NR=11
  VAR=2
END
OBJECT=DOS
  NR=20
  CMD="{{ printf '[%s]' %%1 %%2; pwd -P; }} >$OUT.t; mv $OUT.t $OUT"
END
OBJECT=BATCH
  NR=30
  CMD=10,11,20
END
"""


def fresh(path):
    """An empty directory at path; an existing one is emptied, not replaced."""
    os.makedirs(path, exist_ok=True)
    for entry in os.listdir(path.encode()):
        full = os.path.join(path.encode(), entry)
        if os.path.isdir(full):
            shutil.rmtree(full)
        else:
            os.remove(full)
    return path


def wait_out(s, timeout=10.0):
    """The command's output, as bytes, once written; removed for the next run."""
    out = OUT_FILE
    deadline = time.time() + timeout
    while time.time() < deadline:
        if os.path.exists(out):
            with open(out, "rb") as f:
                data = f.read()
            os.remove(out)
            return data
        time.sleep(0.05)
    raise AssertionError(f"the command did not run; screen:\n{s.screen_text()}")


def start_in(s, work, script_path):
    s.type_line(f"cd {work}")
    s.start_qzapp(script_path)
    s.wait_for("F10 Menü")


def run_boxes(s):
    s.keys("M-b")
    s.wait_for("Wählen")
    s.keys("w")


def test_picked_names_arrive_as_one_unchanged_argument():
    with Session(env={"COMSPEC": "/bin/sh", "OUT": OUT_FILE}) as s:
        pick = fresh(s.path("pick"))
        work = fresh(s.path("work"))
        path = s.write("boxes.qz", boxes_script(f"{pick}/*.*"))
        start_in(s, work, path)
        for i, name in enumerate(FILE_NAMES):
            dir_name = DIR_NAMES[i % len(DIR_NAMES)]
            fresh(pick)
            fresh(work)
            open(os.path.join(pick.encode(), name), "wb").close()
            os.mkdir(os.path.join(work.encode(), dir_name))
            run_boxes(s)
            s.wait_for("Datei wählen")
            # The only file is the list's first entry; Enter takes it.
            s.keys("Tab", "Enter")
            s.wait_for("Change Directory")
            # Down from the current directory to its only subdirectory, then O~K~.
            s.keys("Tab", "Down", "Tab", "Enter")
            got = wait_out(s)
            want = (b"[" + pick.encode() + b"/" + name + b"][" + work.encode() + b"/" + dir_name +
                    b"]" + work.encode() + b"\n")
            check(got == want, f"{name!r}, {dir_name!r}: the command got {got!r}")
            check(not os.path.exists(os.path.join(work, "pwned")), "a picked name ran a command")
            s.wait_for("F10 Menü")
        s.keys("M-x")
        check(s.exit_code() == 0, "exit code after Alt-X")


def test_cancel_stores_the_mask_and_the_unchanged_directory():
    with Session(env={"COMSPEC": "/bin/sh", "OUT": OUT_FILE}) as s:
        work = fresh(s.path("work"))
        os.mkdir(os.path.join(work, "sub"))
        open(os.path.join(work, "a.txt"), "w").close()
        path = s.write("boxes.qz", boxes_script("*.TXT"))
        start_in(s, work, path)
        run_boxes(s)
        s.wait_for("Datei wählen")
        screen = s.screen()
        check(screen[3][15:20] == "╔═[■]", f"file dialog not at (15, 3):\n{s.screen_text()}")
        check("a.txt" in screen[9] and "sub/" in screen[10], f"list:\n{s.screen_text()}")
        s.keys("Escape")
        s.wait_for("Change Directory")
        s.keys("Tab", "Down", "Escape")
        got = wait_out(s)
        # The wildcard goes in escaped: it names no file, it is not expanded.
        want = f"[{work}/*.TXT][{work}]{work}\n".encode()
        check(got == want, f"the command got {got!r}")
        s.wait_for("F10 Menü")
        s.keys("M-x")
        check(s.exit_code() == 0, "exit code after Alt-X")


def test_refused_names_keep_the_dialogs_open():
    with Session(env={"COMSPEC": "/bin/sh", "OUT": OUT_FILE}) as s:
        work = fresh(s.path("work"))
        path = s.write("boxes.qz", boxes_script("*.*"))
        start_in(s, work, path)
        run_boxes(s)
        s.wait_for("Datei wählen")
        s.text("nosuch/x.txt")
        s.keys("Enter")
        s.wait_for("Invalid drive or directory.")
        s.keys("Enter")
        s.wait_gone("Invalid drive or directory.")
        s.keys("C-y")
        s.text("neu, mit Blank; und so.txt")
        s.keys("Enter")
        s.wait_for("Change Directory")
        s.keys("C-y")
        s.text("/nosuch")
        s.keys("Enter")
        s.wait_for("Invalid directory.")
        s.keys("Enter")
        s.wait_gone("Invalid directory.")
        s.keys("C-y")
        s.text("/")
        s.keys("Enter")
        got = wait_out(s)
        want = f"[{work}/neu, mit Blank; und so.txt][/]{work}\n".encode()
        check(got == want, f"the command got {got!r}")
        s.wait_for("F10 Menü")
        s.keys("M-x")
        check(s.exit_code() == 0, "exit code after Alt-X")
        check(s.terminal_is_sane(), "terminal not restored")


if __name__ == "__main__":
    run_tests(dict(globals()))
