#pragma once

#include <string>

// Running the command interpreter with the terminal handed over.

// The interpreter to run: the value of COMSPEC, or /bin/sh when COMSPEC is
// not set. A COMSPEC that is set but empty stays empty, so the start fails
// with "file not found" as it did under DOS.
std::string InterpreterPath();

struct TRunResult {
  int DosError;               // 0: the interpreter was started; -1: see Errno; else a DOS code
  int Errno;                  // errno of the failed start, 0 when it started
  int ExitStatus;             // the interpreter's exit status, 128 + signal when killed
  int Signal = 0;             // the signal that ended the interpreter, 0 when it exited
  bool TerminalLost = false;  // the terminal hung up: the command's job was ended
};

// The name of a signal as shells and kill -l write it (SIGTERM), or
// "Signal N" for a number the system has no name for.
std::string SignalName(int signal);

// Runs the interpreter and waits for it to end. Interactive: argv is just the
// interpreter; otherwise it is {interpreter, "-c", command}. A path with a
// slash is run as it stands; a bare name such as "bash" is looked up in PATH.
// The interpreter leads a process group of its own. When this program's job
// holds the terminal, that group runs in the foreground, as a shell runs a
// job: Ctrl-C and Ctrl-\ reach the command only (they are ignored here
// anyway, and left at their default in the child), and a Ctrl-Z stops the
// command and this program together; after "fg" the command has the terminal
// again as it left it. The terminal comes back to this program when the
// interpreter has ended. A terminal that hangs up meanwhile ends the
// command's whole job (SIGHUP, SIGKILL after a short grace) and the run
// with TerminalLost, also where the command ignores SIGHUP.
TRunResult RunInterpreter(const std::string& interpreter, const std::string& command,
                          bool interactive);
// As above; an empty command starts the interpreter interactively.
TRunResult RunInterpreter(const std::string& interpreter, const std::string& command);

// Ends the program as SIGHUP does, also where SIGHUP is ignored (nohup),
// running no handler and no exit function: for a terminal that is gone.
[[noreturn]] void DieOfHangup();

// The process group of the interpreter (its process id) while RunInterpreter
// waits for it, 0 otherwise. Safe to call from a signal handler.
int RunningCommandGroup();

// The DOS error code for the errno of a failed start, -1 when DOS had none.
int DosErrorFromErrno(int err);

// The German message for a failed start; "" for DOS error 0. err is the
// errno, used for codes that have no text of their own.
std::string DosErrorText(int dosError, int err);

// Sleeps for ms milliseconds, also when signals arrive meanwhile.
void WaitMilliseconds(int ms);
