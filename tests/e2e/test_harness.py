"""The end-to-end harness itself: it finds the program of its own pane, reads the terminal's
modes afresh each time, and runs, skips and refuses tests by name."""

import os
import subprocess
import sys
import textwrap

sys.path.insert(0, os.path.dirname(__file__))
from tmux_harness import SKIP_CODE, ScratchDir, Session, check, descendants, run_tests  # noqa: E402


def test_pid_of_finds_the_program_of_its_own_pane():
    with Session() as a, Session() as b:
        a.type_line("sleep 30")
        b.type_line("sleep 30")
        pid_a, pid_b = a.pid_of("sleep"), b.pid_of("sleep")
        check(pid_a is not None and pid_b is not None, "sleep not found")
        check(pid_a != pid_b, "both sessions found the same process")
        check(pid_a in descendants(a.pane_pid()), "a's process is not in a's pane")
        check(pid_b in descendants(b.pane_pid()), "b's process is not in b's pane")
        a.keys("C-c")
        b.keys("C-c")
        check(a.pid_of("sleep", timeout=0) is None, "sleep still found after Ctrl-C")


def test_terminal_is_sane_reads_the_modes_each_time():
    with Session() as s:
        check(s.terminal_is_sane(), "a fresh shell's terminal")
        s.type_line("stty -echo")
        check(not s.terminal_is_sane(), "echo off was not seen")
        s.type_line("stty echo")
        check(s.terminal_is_sane(), "echo on again was not seen")


# Indented here so that the build does not take these functions for tests of this file.
MODULE = textwrap.dedent("""\
    import sys
    sys.path.insert(0, {harness!r})
    from tmux_harness import Skipped, run_tests

    def test_passes():
        pass

    def test_skips():
        raise Skipped("not here")

    def test_fails():
        raise AssertionError("wrong")

    run_tests(globals())
    """)


def test_runner_runs_skips_and_refuses_by_name():
    with ScratchDir() as folder:
        module = os.path.join(folder, "test_sample.py")
        with open(module, "w") as f:
            f.write(MODULE.format(harness=os.path.dirname(os.path.abspath(__file__))))
        cases = [(["test_passes"], 0), (["test_skips"], SKIP_CODE),
                 (["test_passes", "test_skips"], 0), (["test_fails"], 1), ([], 1),
                 (["test_nothing"], 2)]
        for names, code in cases:
            result = subprocess.run([sys.executable, module, *names], capture_output=True,
                                    text=True)
            check(result.returncode == code,
                  f"{names}: exit code {result.returncode}, not {code}:\n{result.stdout}")


if __name__ == "__main__":
    run_tests(globals())
