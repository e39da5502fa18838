// Runs the qzcheck program that the build puts beside the tests: the form
// of its findings, and its exit codes.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/platform/temp_file.h"

namespace {

struct TRun {
  int Exit = -1;
  std::string Out;
  std::string Err;
};

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TRun RunQzcheck(const TTempDir& dir, const std::string& arguments) {
  const std::string out = (dir.Dir() / "out").string();
  const std::string err = (dir.Dir() / "err").string();
  const std::string command = "cd " + dir.Dir().string() + " && " + QZ_BINARY_DIR "/qzcheck " +
                              arguments + " >" + out + " 2>" + err;
  const int status = std::system(command.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadAll(out), ReadAll(err)};
}

TEST(Qzcheck, FindingsAreLinesOfFileLineWarningText) {
  TTempDir dir;
  dir.Write("gut.qz", "OBJECT=DIRBOX\nNR=1\nVAR=1\nEND\n");
  dir.Write("fehler.qz", "; Kommentar\nOBJECT=INFO\n  TITEL=DATEI\nEND\n");
  const TRun clean = RunQzcheck(dir, "gut.qz");
  EXPECT_EQ(clean.Exit, 0);
  EXPECT_EQ(clean.Out, "");
  const TRun found = RunQzcheck(dir, "gut.qz fehler.qz");
  EXPECT_EQ(found.Exit, 1);
  EXPECT_EQ(found.Out,
            "fehler.qz:2: warning: Abschnitt INFO ohne NR; es wird kein Objekt angelegt\n"
            "fehler.qz:3: warning: TITEL=DATEI steht nicht in Anführungszeichen; das erste und "
            "das letzte Zeichen fallen weg, es gilt „ATE“\n");
  EXPECT_EQ(found.Err, "");
}

TEST(Qzcheck, AScriptThatCannotBeReadEndsWithTwo) {
  TTempDir dir;
  dir.Write("fehler.qz", "OBJECT=INFO\nEND\n");
  const TRun run = RunQzcheck(dir, "fehlt.qz fehler.qz");
  EXPECT_EQ(run.Exit, 2);
  EXPECT_NE(run.Err.find("Kann Skript „fehlt.qz“ nicht lesen"), std::string::npos) << run.Err;
  // The other scripts are still checked.
  EXPECT_NE(run.Out.find("fehler.qz:1: warning:"), std::string::npos) << run.Out;
  EXPECT_EQ(RunQzcheck(dir, "").Exit, 2);
}

TEST(Qzcheck, ControlCharactersOfAScriptDoNotReachTheTerminal) {
  TTempDir dir;
  dir.Write("esc.qz", "OBJECT=INFO\nNR=1\nTITEL=\x1b[2J\nEND\n");
  const TRun run = RunQzcheck(dir, "esc.qz");
  EXPECT_EQ(run.Exit, 1);
  EXPECT_EQ(run.Out.find('\x1b'), std::string::npos);
  EXPECT_NE(run.Out.find("\\x1B[2J"), std::string::npos) << run.Out;
}

TEST(Qzcheck, HelpAndVersion) {
  TTempDir dir;
  const TRun help = RunQzcheck(dir, "--help");
  EXPECT_EQ(help.Exit, 0);
  EXPECT_EQ(help.Out.rfind("Aufruf mit :    QZCHECK scriptdatei", 0), 0u) << help.Out;
  const TRun version = RunQzcheck(dir, "--version");
  EXPECT_EQ(version.Exit, 0);
  EXPECT_EQ(version.Out.rfind("qzcheck ", 0), 0u) << version.Out;
}

}  // namespace
