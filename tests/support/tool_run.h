#pragma once

// Runs one of the project's command-line tools through the shell, as a user
// would, and keeps its exit code and both output streams.

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/scratch_dir.h"

struct TToolRun {
  int Exit = -1;
  std::string Out;
  std::string Err;
};

inline std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs the command line in dir with no input; stdout and stderr go to files
// in dir so that nothing of the tool reaches the test's terminal.
inline TToolRun RunToolIn(const TScratchDir& dir, const std::string& commandLine) {
  const std::string out = (dir.Dir() / "tool-stdout").string();
  const std::string err = (dir.Dir() / "tool-stderr").string();
  const std::string command =
      "cd " + dir.Dir().string() + " && " + commandLine + " >" + out + " 2>" + err + " </dev/null";
  const int status = std::system(command.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadWholeFile(out), ReadWholeFile(err)};
}
