"""The layer check refuses what design.md's order forbids and lets the rest pass."""

import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../support"))
from scratch_dir import ScratchDir  # noqa: E402

CHECK = os.path.join(os.path.dirname(__file__), "../../.ci/check-layers")

# (file, its text, whether the check refuses the tree that holds it)
CASES = [
    ("framework/view.cpp", '#include "framework/view.h"\n#include "platform/text.h"\n', False),
    ("app/main.cpp", '#include "dialogs/a.h"\n#include "commands/b.h"\n', False),
    ("framework/view.cpp", '#include "app/script_app.h"\n', True),
    ("platform/text.cpp", '#include "framework/screen.h"\n', True),
    ("commands/dos.cpp", '#include "framework/program.h"\n#include "dialogs/info.h"\n', True),
    ("script/loader.cpp", '#include "../app/x.h"\n', True),
    ("dialogs/box.cpp", "#include <curses.h>\n", True),
    ("framework/drivers/key_decoder.cpp", "#include <ncursesw/curses.h>\n", True),
    ("framework/drivers/terminal_driver.cpp", "#include <curses.h>\n#include <term.h>\n", False),
    ("tests/app/x_test.cpp", '#include "app/script_app.h"\n#include <curses.h>\n', False),
    ("bench/load.cpp", '#include "app/script_app.h"\n', False),
    ("viewers/list.cpp", '// #include "app/x.h" in a comment is no include\n', False),
]


def refused(path, text):
    with ScratchDir() as root:
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full))
        with open(full, "w") as f:
            f.write(text)
        result = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)
        if result.returncode not in (0, 1):
            raise AssertionError(f"check-layers failed: {result.stderr}")
        if result.returncode == 1 and path not in result.stdout:
            raise AssertionError(f"the report does not name {path}: {result.stdout}")
        return result.returncode == 1


def main():
    failures = [f"{path}: {text!r} refused={not want}" for path, text, want in CASES
                if refused(path, text) != want]
    for failure in failures:
        print("FAIL", failure)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
