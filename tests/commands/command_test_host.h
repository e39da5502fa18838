#pragma once

// A stand-in command interpreter that writes down its arguments, and
// COMSPEC set for a test; the host is THostApp.

#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/comspec.h"
#include "tests/support/host_app.h"
#include "tests/support/scratch_dir.h"

namespace command_test {

using TComspec = test_support::TComspec;

// A scratch directory with a stand-in interpreter: it writes its arguments,
// each followed by a NUL byte, into the file "args" beside it.
class TScratch : public TScratchDir {
 public:
  TScratch() : Interpreter(Path("recorder")) {
    Write("recorder",
          "#!/bin/sh\n: > \"$(dirname \"$0\")/args\"\n"
          "for a in \"$@\"; do printf '%s\\0' \"$a\" >> \"$(dirname \"$0\")/args\"; done\n");
    chmod(Interpreter.c_str(), 0755);
  }

  // The arguments of the last run of the stand-in interpreter; nullopt when
  // it did not run.
  std::optional<std::vector<std::string>> Arguments() const {
    if (!Exists("args")) return std::nullopt;
    std::vector<std::string> out;
    const std::string all = Read("args");
    for (std::size_t start = 0; start < all.size();) {
      const std::size_t end = all.find('\0', start);
      out.push_back(all.substr(start, end - start));
      start = end + 1;
    }
    return out;
  }
  void Forget(const std::string& name) const { std::filesystem::remove(Dir() / name); }

  std::string Interpreter;
};

}  // namespace command_test
