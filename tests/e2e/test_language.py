"""The framework's texts follow the user's locale: German under a German locale, as written
under every other one; the C library's error reasons follow it too. A text field takes any
letter, wide ones included."""

import atexit
import os
import subprocess
import sys
import unicodedata

sys.path.insert(0, os.path.dirname(__file__))
from tmux_harness import (QZAPP, Session, Skipped, check, make_scratch_dir,  # noqa: E402
                          remove_scratch_dir, run_tests)

SCRIPT = """\
OBJECT=SUBMENU
  TITEL="~B~oxen"
  ENTRY="~D~atei",10
  ENTRY="~V~erzeichnis",11
END
OBJECT=FILEBOX
  NR=10
  FILE="*.*"
  TITEL="Datei wählen"
  VAR=1
END
OBJECT=DIRBOX
  NR=11
  VAR=2
END
"""

TEXT_SCRIPT = """\
OBJECT=SUBMENU
  TITEL="~E~ingabe"
  ENTRY="~N~ame",1
END
OBJECT=BATCH
  NR=1
  CMD=2,3
END
OBJECT=INPUTBOX
  NR=2
  SIZE=10,5,50,12
  TITEL="Name"
  INPUT="~N~ame:"
  TYPE=TEXT
  LEN=12
  VAR=1
END
OBJECT=INFO
  NR=3
  MSG="Getippt: %%1"
END
"""

_locale_dir = None


def german_locale():
    """The environment of a German UTF-8 locale; where the machine lacks one, it is built with
    localedef into a folder of this test's own and found through LOCPATH."""
    global _locale_dir
    listed = subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout.split()
    env = {"LANG": "de_DE.UTF-8", "LC_ALL": "de_DE.UTF-8"}
    if "de_DE.utf8" in listed:
        return env
    if _locale_dir is None:
        _locale_dir = make_scratch_dir()
        atexit.register(remove_scratch_dir, _locale_dir)
        built = subprocess.run(["localedef", "-i", "de_DE", "-f", "UTF-8",
                                os.path.join(_locale_dir, "de_DE.UTF-8")], capture_output=True)
        if not os.path.isdir(os.path.join(_locale_dir, "de_DE.UTF-8")):
            raise Skipped(f"localedef cannot build de_DE.UTF-8: {built.stderr!r}")
    return {**env, "LOCPATH": _locale_dir}


def open_boxes(env):
    s = Session(env=env)
    s.type_line(f"cd {s.dir}")
    s.start_qzapp(s.write("boxes.qz", SCRIPT))
    s.wait_for("F10 Menü")
    return s


def check_dialog_texts(env, cancel, file_words, dir_title, dir_words, absent):
    """Opens the file dialog, then the directory dialog, and looks for their texts."""
    with open_boxes(env) as s:
        s.keys("M-b")
        s.wait_for("Verzeichnis")
        s.keys("d")
        s.wait_for(cancel)
        screen = s.screen_text()
        for word in file_words:
            check(word in screen and absent not in screen, f"{word} / {absent}:\n{screen}")
        s.keys("Escape")
        s.wait_gone(cancel)
        s.keys("M-b", "v")
        s.wait_for(dir_title)
        screen = s.screen_text()
        for word in dir_words:
            check(word in screen, f"{word} missing:\n{screen}")


def test_file_and_directory_dialogs_speak_german_under_a_german_locale():
    check_dialog_texts(german_locale(), "Abbrechen", ("Dateien",), "Verzeichnis wechseln",
                       ("Verzeichnisname", "Verzeichnisbaum", "Wechseln", "Zurücksetzen"),
                       "Cancel")


def test_file_and_directory_dialogs_keep_their_english_texts_under_c_utf8():
    check_dialog_texts({"LANG": "C.UTF-8", "LC_ALL": "C.UTF-8"}, "Cancel", ("Files",),
                       "Change Directory", ("Directory name", "Directory tree", "Chdir", "Revert"),
                       "Abbrechen")


def right_frame_cell(row):
    """The screen column of the last frame character of a row, counting cells."""
    cells = [2 if unicodedata.east_asian_width(c) in "WF" else 1 for c in row]
    return sum(cells[:row.rindex("║")])


def test_a_text_field_takes_umlauts_and_wide_characters_in_a_terminal():
    with Session() as s:
        s.start_qzapp(s.write("text.qz", TEXT_SCRIPT))
        s.wait_for("F10 Menü")
        s.keys("M-e", "n")
        s.wait_for("Name:")
        s.text("Jürgen 東京 €x")
        screen = s.screen()
        line = next(row for row in screen if "Jürgen" in row)
        # The wide characters take two cells each: the frame stays in its column.
        frame = next(row for row in screen if "Name:" in row)
        check(right_frame_cell(line) == right_frame_cell(frame),
              f"the row shifted:\n{line!r}\n{frame!r}")
        check("Jürgen 東京 €x" in line, line)
        s.keys("Enter")
        # Outside the line a wide character shows as one placeholder cell.
        s.wait_for("Getippt: Jürgen ?? €x")


def test_an_ascii_locale_shows_german_letters_as_two_and_keeps_the_columns():
    examples = os.path.abspath(os.path.join(os.path.dirname(__file__), "../../examples"))
    with Session(env={"LANG": "C", "LC_ALL": "C"}) as s:
        s.run(f"cd {examples} && {os.path.abspath(QZAPP)} demo.qz")
        s.wait_for("F10 Menue Alt-X")  # the gap gives a blank: Alt-X stays in its column
        s.keys("M-k", "Enter")
        s.wait_for("Nuernberg")
        rows = [row for row in s.screen() if "Berlin" in row or "Nuernberg" in row]
        check("Gross " in "".join(rows) and "Weiss " in "".join(rows), "\n".join(rows))
        # The columns' separators (the line-drawing set's x) stand in one place on every row.
        separators = {tuple(i for i, c in enumerate(row) if c == "x") for row in rows}
        check(len(separators) == 1, "columns moved:\n" + "\n".join(rows))


def test_a_read_error_gives_its_reason_in_the_locales_language():
    env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), **german_locale()}
    result = subprocess.run([QZAPP, "/"], capture_output=True, env=env, stdin=subprocess.DEVNULL)
    err = result.stderr.decode("utf-8")
    check(result.returncode == 21 and "Eingabefehler 21: Ist ein Verzeichnis" in err, err)


if __name__ == "__main__":
    run_tests(globals())
