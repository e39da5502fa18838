"""A scratch directory for one test, made as tests/support/scratch_dir.h makes
it: always /tmp/qz-XXXXXX whatever TMPDIR says, so that every path in it has
the same short length wherever the tests run (screens keep their layout,
command lines and socket names stay far below their limits)."""

import os
import secrets
import shutil
import stat
import string

# Every scratch directory is this path with six random letters for the X.
PATTERN = "/tmp/qz-XXXXXX"
_LETTERS = string.ascii_letters + string.digits


def make_scratch_dir():
    """Makes a new scratch directory (mode 0700) and returns its path."""
    while True:
        path = PATTERN.replace("XXXXXX", "".join(secrets.choice(_LETTERS) for _ in range(6)))
        try:
            os.mkdir(path, 0o700)
            return path
        except FileExistsError:
            continue


def remove_scratch_dir(path):
    """Removes the directory with everything in it, first opening folders that
    a test left without read or search permission."""
    try:
        shutil.rmtree(path)
    except FileNotFoundError:
        pass
    except OSError:
        _open_up(path)
        shutil.rmtree(path, ignore_errors=True)


def _open_up(folder):
    try:
        os.chmod(folder, stat.S_IRWXU)
        entries = list(os.scandir(folder))
    except OSError:
        return
    for entry in entries:
        if entry.is_dir(follow_symlinks=False):
            _open_up(entry.path)


class ScratchDir:
    """A scratch directory removed at the end of a with block."""

    def __init__(self):
        self.path = make_scratch_dir()

    def __enter__(self):
        return self.path

    def __exit__(self, *exc):
        remove_scratch_dir(self.path)

