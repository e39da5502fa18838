// Runs the qzcheck program that the build puts beside the tests: the form
// of its findings, and its exit codes.

#include <gtest/gtest.h>

#include <string>

#include "tests/support/scratch_dir.h"
#include "tests/support/tool_run.h"

namespace {

// The macro must expand to a string literal, because the two adjacent literals are joined before
// the string is built.
const std::string kQzcheck = QZ_BINARY_DIR "/qzcheck";

TToolRun RunQzcheck(const TScratchDir& dir, const std::string& arguments) {
  // The arguments go in unquoted, so a test can name several scripts at once and must itself quote
  // what the shell should not split.
  return RunToolIn(dir, kQzcheck + " " + arguments);
}

TEST(Qzcheck, FindingsAreLinesOfFileLineWarningText) {
  TScratchDir dir;
  dir.Write("gut.qz", "OBJECT=DIRBOX\nNR=1\nVAR=1\nEND\n");
  dir.Write("fehler.qz", "; Kommentar\nOBJECT=INFO\n  TITEL=DATEI\nEND\n");
  const TToolRun clean = RunQzcheck(dir, "gut.qz");
  EXPECT_EQ(clean.Exit, 0);
  EXPECT_EQ(clean.Out, "");
  // The clean script comes first and adds no line of output; the one with findings decides the
  // exit code.
  const TToolRun found = RunQzcheck(dir, "gut.qz fehler.qz");
  EXPECT_EQ(found.Exit, 1);
  EXPECT_EQ(found.Out,
            "fehler.qz:2: warning: Abschnitt INFO ohne NR; es wird kein Objekt angelegt\n"
            "fehler.qz:3: warning: TITEL=DATEI steht nicht in Anführungszeichen; das erste und "
            "das letzte Zeichen fallen weg, es gilt „ATE“\n");
  EXPECT_EQ(found.Err, "");
}

TEST(Qzcheck, AScriptThatCannotBeReadEndsWithTwo) {
  TScratchDir dir;
  dir.Write("fehler.qz", "OBJECT=INFO\nEND\n");
  const TToolRun run = RunQzcheck(dir, "fehlt.qz fehler.qz");
  // The second script alone would end with 1, so 2 shows that an unreadable script outranks
  // findings.
  EXPECT_EQ(run.Exit, 2);
  EXPECT_NE(run.Err.find("Kann Skript „fehlt.qz“ nicht lesen"), std::string::npos) << run.Err;
  // The other scripts are still checked.
  EXPECT_NE(run.Out.find("fehler.qz:1: warning:"), std::string::npos) << run.Out;
  EXPECT_EQ(RunQzcheck(dir, "").Exit, 2);
}

TEST(Qzcheck, ControlCharactersOfAScriptDoNotReachTheTerminal) {
  TScratchDir dir;
  // The title is unquoted, which draws a finding that repeats the value and so brings the ESC byte
  // into the output.
  dir.Write("esc.qz", "OBJECT=INFO\nNR=1\nTITEL=\x1b[2J\nEND\n");
  const TToolRun run = RunQzcheck(dir, "esc.qz");
  EXPECT_EQ(run.Exit, 1);
  EXPECT_EQ(run.Out.find('\x1b'), std::string::npos);
  EXPECT_NE(run.Out.find("\\x1B[2J"), std::string::npos) << run.Out;
  // Nor do those of its name.
  dir.Write("e\x1b]0;x\a.qz", "OBJECT=INFO\nEND\n");
  // In the shell's printf the octal \033 and \007 are the bytes \x1b and \a of the name written
  // above. The double quotes keep the semicolon inside one argument.
  const TToolRun named = RunQzcheck(dir, "\"$(printf 'e\\033]0;x\\007.qz')\"");
  EXPECT_TRUE(named.Out.starts_with("e\\x1B]0;x\\x07.qz:1: warning:")) << named.Out;
}

TEST(Qzcheck, OptionsAndWrongCalls) {
  TScratchDir dir;
  for (const std::string_view help : {"--help", "-h"}) {
    const TToolRun r = RunQzcheck(dir, std::string(help));
    EXPECT_EQ(r.Exit, 0);
    EXPECT_TRUE(r.Out.starts_with("Aufruf: qzcheck SKRIPTDATEI...\n")) << r.Out;
  }
  const TToolRun version = RunQzcheck(dir, "--version");
  EXPECT_EQ(version.Exit, 0);
  EXPECT_EQ(version.Out.rfind("qzcheck ", 0), 0u) << version.Out;

  const TToolRun bogus = RunQzcheck(dir, "-x");
  EXPECT_EQ(bogus.Exit, 2);
  EXPECT_EQ(bogus.Err, "qzcheck: Die Option -x gibt es nicht.\nAufruf: qzcheck SKRIPTDATEI...\n");
  // A script whose name starts with "-" comes after "--" or as ./-name.
  dir.Write("-x.qz", "OBJECT=INFO\nEND\n");
  EXPECT_NE(RunQzcheck(dir, "-- -x.qz").Out.find("-x.qz:1: warning:"), std::string::npos);
  EXPECT_EQ(RunQzcheck(dir, "./-x.qz").Exit, 1);
  // Findings that cannot be written are no clean result.
  const TToolRun full = RunToolIn(dir, "sh -c '" + kQzcheck + " -- -x.qz >/dev/full'");
  // Each write to /dev/full fails for lack of space. The script has a finding, so without the
  // write error the code would be 1.
  EXPECT_EQ(full.Exit, 2);
  EXPECT_TRUE(full.Err.starts_with("qzcheck: Fehler beim Schreiben der Ausgabe: ")) << full.Err;
}

}  // namespace
