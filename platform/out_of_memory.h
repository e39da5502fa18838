#pragma once

// How a command-line program ends when memory runs out: with a message and
// an exit status of its own instead of an abort.

#include <cerrno>
#include <new>
#include <string_view>

// The status of programs that end with the system's error numbers.
inline constexpr int kExitOutOfMemory = ENOMEM;

// Writes "PROGRAM: ..." with the German message on stderr, without asking
// for memory.
void ReportOutOfMemory(std::string_view program);

// Runs a program's work and returns its exit status, or exitStatus when
// memory runs out in it. What the work holds (the terminal among it) has
// been given back by the time the message is written.
template <typename TWork>
int RunGuardingMemory(std::string_view program, int exitStatus, TWork&& work) {
  try {
    return work();
  } catch (const std::bad_alloc&) {
    ReportOutOfMemory(program);
    return exitStatus;
  }
}
