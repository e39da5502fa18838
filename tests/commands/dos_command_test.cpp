/*
 * Executes TDosCommand views on the desktop of a headless application and checks what the
 * interpreter is given, what happens to the terminal and which message or outcome comes back.
 * TComspec points COMSPEC either at a recorder script, whose saved arguments are read back, or at
 * a real shell that writes its result into the scratch directory. Keys and actions have to be
 * queued on the screen before a command is executed, because ExecView returns only after the whole
 * run. Suspend and resume counters add up over the runs of one test, so tests with several runs
 * compare against a value taken before the run.
 */
#include "commands/dos_command.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "command_test_host.h"
#include "tests/support/joined_rows.h"

namespace {

using command_test::TComspec;
using command_test::TScratch;

// gtest builds a new fixture for each test, so variables, counters and the recorder's file start
// fresh; within a test they carry over from one execution to the next.
struct DosCommandTest : testing::Test {
  // Executes the command on the desktop. A message box that comes up is
  // read and closed; its text is returned ("" when none came).
  std::string Execute(TDosCommand& command) {
    std::string box;
    // Queued ahead of Enter, so the box is read while it is still up and Enter closes it
    // afterwards.
    app.Screen().PushAction([&] { box = Joined(app.Screen(), 23, 10, 57, 14); });
    app.Screen().PushKey(kb::Enter);
    // Whatever the command inserts while it runs must be gone again, so the number of views has to
    // be the same afterwards.
    const std::size_t views = app.Desktop->SubViews().size();
    app.Desktop->ExecView(&command);
    EXPECT_EQ(app.Desktop->SubViews().size(), views) << "the notice stayed on the desktop";
    if (!app.Screen().ScriptEmpty()) {
      // No box took the events: drop them for the next execution.
      while (!app.Screen().ScriptEmpty()) {
        // Draining can still run the queued action and fill box with ordinary screen text, hence
        // the literal empty string below.
        TEvent ignored;
        app.Screen().WaitEvent(ignored, 0);
      }
      return "";
    }
    return box;
  }

  // Runs under the COMSPEC that the caller has set.
  void ExpectNamesUnchanged();

  THostApp app;
  TScratch scratch;
};

TEST_F(DosCommandTest, RunsTheExpandedCommandAndKeepsTheStoredOne) {
  TComspec comspec(scratch.Interpreter);
  TDosCommand command(app, "cat %%1", true);
  // A variable of kind FileName is escaped on expansion: the blank in "a b.txt" gets a backslash,
  // so the shell sees one name.
  app.Variables.Set(1, "a b.txt", TVarKind::FileName);
  EXPECT_EQ(Execute(command), "");
  EXPECT_EQ(scratch.Arguments(), (std::vector<std::string>{"-c", "cat a\\ b.txt"}));
  // The stored line keeps its reference and the /C prefix; expansion works on a copy, and the
  // interpreter is started with -c instead.
  EXPECT_EQ(command.GetCommandLine(), "/C cat %%1");
  EXPECT_EQ(app.Screen().SuspendCount, 1);
  EXPECT_EQ(app.Screen().ResumeCount, 1);
  EXPECT_TRUE(app.Screen().LastClearScreen);

  // The next execution sees the value of that moment.
  app.Variables.Set(1, "c", TVarKind::FileName);
  // The recorder empties its file at each start, so only the arguments of this second run are
  // found.
  Execute(command);
  EXPECT_EQ(scratch.Arguments(), (std::vector<std::string>{"-c", "cat c"}));
}

TEST_F(DosCommandTest, ShowsTheWaitNoticeWhileTheCommandRuns) {
  TComspec comspec(scratch.Interpreter);
  TDosCommand command(app, "true", true);
  Execute(command);
  // Looks at the screen as it was at the moment of suspending; by now the notice has been removed,
  // as Execute() has checked.
  const TScreenBuffer& shown = app.Screen().AtSuspend;
  // The notice (20, 8, 60, 14) on the desktop, one row below the menu bar.
  EXPECT_NE(shown.RowText(9).find("Information"), std::string::npos);
  // Both text rows are 30 columns wide and centred. The first text has 27 characters, so of the 3
  // spare blanks one goes to the left and two to the right.
  EXPECT_EQ(shown.Text(TRect(25, 11, 55, 12)), " Bitte warten Sie etwas, der  ");
  EXPECT_EQ(shown.Text(TRect(25, 12, 55, 13)), "   Befehl wird ausgeführt !   ");
}

TEST_F(DosCommandTest, InteractiveShellGetsTheReturnHintFirst) {
  TComspec comspec(scratch.Interpreter);
  TDosCommand command(app, "", true);
  // The hint goes to standard output, so capturing must begin before the execution.
  testing::internal::CaptureStdout();
  Execute(command);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), kReturnHint);
  // An empty list is not nullopt: the recorder ran and created its file, but got no arguments, not
  // even -c.
  EXPECT_EQ(scratch.Arguments(), std::vector<std::string>{});

  // Only a reference to an empty variable is not interactive.
  TDosCommand empty(app, "%%7", true);
  testing::internal::CaptureStdout();
  Execute(empty);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  // Variable 7 was not set, so the text expands to nothing. The stored text decides what counts as
  // interactive, so the shell still gets -c with an empty command and no hint is printed.
  EXPECT_EQ(scratch.Arguments(), (std::vector<std::string>{"-c", ""}));
}

// With CLEAR=OFF the screen stays a second after the terminal is handed
// over and before the interpreter starts; with clearing there is no pause.
TEST_F(DosCommandTest, KeepScreenModeIsHandedToTheDriverAndWaitsBeforeTheCommand) {
  TComspec comspec(scratch.Interpreter);
  // Hides the enum TPause inside this test.
  struct TPause {
    int Ms;
    int SuspendCount;
    bool InterpreterRan;
  };
  std::vector<TPause> pauses;
  // Stands in for the real wait, so the test does not sleep, and notes how far the execution had
  // come when the pause was asked for.
  auto record = [&](int ms) {
    pauses.push_back({ms, app.Screen().SuspendCount, scratch.Arguments().has_value()});
  };
  TDosCommand keep(app, "true", false);
  keep.SetWait(record);
  Execute(keep);
  EXPECT_EQ(app.Screen().SuspendCount, 1);
  EXPECT_FALSE(app.Screen().LastClearScreen);
  ASSERT_EQ(pauses.size(), 1u);
  EXPECT_EQ(pauses[0].Ms, 1000);
  EXPECT_EQ(pauses[0].SuspendCount, 1) << "the pause comes after the terminal is handed over";
  EXPECT_FALSE(pauses[0].InterpreterRan) << "and before the command runs";
  EXPECT_TRUE(scratch.Arguments().has_value());

  TDosCommand clear(app, "true", true);
  clear.SetWait(record);
  Execute(clear);
  // The list is shared by both runs, so the one entry left is that of the first command.
  EXPECT_EQ(pauses.size(), 1u) << "no pause when the screen is cleared";
}

// Memory that runs out while the command has the terminal: the application
// takes it back and leaves no notice behind, so that the message about it
// is seen.
TEST_F(DosCommandTest, MemoryThatRunsOutWhileTheCommandHasTheTerminalGivesItBack) {
  TComspec comspec(scratch.Interpreter);
  TDosCommand command(app, "true", false);
  // The pause is used as a point in the middle of the run, after the terminal is handed over. It
  // is reached only with clearing off, hence the false above.
  command.SetWait([](int) { throw std::bad_alloc(); });
  const std::size_t views = app.Desktop->SubViews().size();
  // Called directly instead of through Execute(), whose queued events would be left behind by the
  // exception.
  EXPECT_THROW(app.Desktop->ExecView(&command), std::bad_alloc);
  EXPECT_EQ(app.Screen().SuspendCount, 1);
  EXPECT_EQ(app.Screen().ResumeCount, 1);
  EXPECT_EQ(app.Desktop->SubViews().size(), views) << "the notice stayed on the desktop";
}

TEST_F(DosCommandTest, CommandThatDoesNotFitIsRefusedWithoutTouchingTheTerminal) {
  TComspec comspec(scratch.Interpreter);
  TDosCommand command(app, "echo %%1 %%1", true);
  // The text fits as stored but not when expanded: 5 + 130 + 1 + 130 makes 266 characters, over
  // the limit of 255.
  app.Variables.Set(1, std::string(130, 'x'));
  const std::string box = Execute(command);
  EXPECT_EQ(box, "Der Befehl ist länger als 255 Zeichen und wird nicht ausgeführt.");
  EXPECT_FALSE(scratch.Arguments().has_value());
  // The length is checked before the terminal is handed over, so a refusal leaves the counter at
  // zero.
  EXPECT_EQ(app.Screen().SuspendCount, 0);
  EXPECT_EQ(command.GetCommandLine(), "/C echo %%1 %%1");

  // A command text that was cut on reading is refused too, every time.
  TDosCommand cut(app, std::string(300, 'x'), true);
  // The line now fits the limit, yet the command must remember that it was cut, or it would run a
  // shortened text.
  EXPECT_EQ(cut.GetCommandLine().size(), 255u);
  EXPECT_EQ(Execute(cut), box);
  // The last argument says that the reader did not get the whole text; that alone is enough to
  // refuse even a short command.
  TDosCommand cutByReader(app, "echo", true, false);
  EXPECT_EQ(Execute(cutByReader), box);
  EXPECT_FALSE(scratch.Arguments().has_value());
}

TEST_F(DosCommandTest, ExitStatusOfTheCommandIsNotReported) {
  TComspec comspec("/bin/sh");
  TDosCommand command(app, "exit 3", true);
  // An empty result means that no message box came up, although the shell ended with status 3.
  EXPECT_EQ(Execute(command), "");
  EXPECT_EQ(app.Screen().ResumeCount, 1);
}

// The user reads the plain terminal after the command, before the screen
// comes back; the line tells how a failed command ended.
TEST_F(DosCommandTest, PauseWaitsForAKeyBeforeTheScreenComesBack) {
  TComspec comspec("/bin/sh");
  const std::string anyKey = "Weiter mit einer beliebigen Taste …";
  // Line is the exact text handed to the key wait. Status 0 gives only the key hint, a failure
  // puts its status or signal name in front. Outcome does not depend on the pause mode: "exit 3"
  // has failed with Never as well as with Always.
  const struct {
    TPause Pause;
    std::string Command;
    std::optional<std::string> Line;  // nullopt: no pause
    TOutcome Outcome;
  } cases[] = {
      {TPause::Never, "exit 3", std::nullopt, TOutcome::Failed},
      {TPause::Always, "true", "\n" + anyKey, TOutcome::Done},
      {TPause::Always, "exit 3", "\nDer Befehl endete mit Status 3. " + anyKey, TOutcome::Failed},
      {TPause::OnFailure, "true", std::nullopt, TOutcome::Done},
      {TPause::OnFailure, "exit 255", "\nDer Befehl endete mit Status 255. " + anyKey,
       TOutcome::Failed},
      {TPause::OnFailure, "kill -TERM $$", "\nDer Befehl endete durch Signal SIGTERM. " + anyKey,
       TOutcome::Failed},
  };
  for (const auto& c : cases) {
    for (const bool clear : {true, false}) {
      TDosCommand command(app, c.Command, clear, true, c.Pause);
      // With clear off, the command would otherwise wait a real second in each of these runs.
      command.SetWait([](int) {});
      std::vector<std::string> lines;
      const int resumes = app.Screen().ResumeCount;
      // Returns at once in place of waiting for a key. The resume counter must still have its old
      // value here, which shows that the pause comes before the screen is restored.
      command.SetKeyWait([&](std::string_view line) {
        lines.emplace_back(line);
        EXPECT_EQ(app.Screen().ResumeCount, resumes) << "the screen is still the terminal's";
      });
      EXPECT_EQ(command.Outcome(app.Desktop->ExecView(&command)), c.Outcome) << c.Command;
      EXPECT_EQ(lines, c.Line ? std::vector<std::string>{*c.Line} : std::vector<std::string>{})
          << c.Command << " clear " << clear;
    }
  }
}

TEST_F(DosCommandTest, CommandThatWasNotRunHasFailed) {
  TComspec comspec("/nonexistent");
  TDosCommand failedStart(app, "true", true);
  // Without this key the modal box would have nothing to close it.
  app.Screen().PushKey(kb::Enter);  // closes the error box
  EXPECT_EQ(failedStart.Outcome(app.Desktop->ExecView(&failedStart)), TOutcome::Failed);
  // Refused for its length before any start, which counts as failed just like an interpreter that
  // cannot be started.
  TDosCommand refused(app, "echo", true, false);
  app.Screen().PushKey(kb::Enter);
  EXPECT_EQ(refused.Outcome(app.Desktop->ExecView(&refused)), TOutcome::Failed);
}

TEST_F(DosCommandTest, FailedStartShowsTheDosErrorBox) {
  const std::string notExecutable = scratch.Path("plain");
  std::ofstream(notExecutable) << "echo\n";
  // The file exists but has no execute bit, so starting it is denied rather than not found.
  chmod(notExecutable.c_str(), 0644);
  // A link that points to itself: resolving it ends in ELOOP.
  std::filesystem::create_symlink("loop", scratch.Path("loop"));
  // A path that leads through a plain file gives the directory message, while a directory given as
  // the interpreter gives the access message.
  const struct {
    std::string Comspec;
    std::string Box;
  } cases[] = {
      {"/nonexistent", "Datei nicht gefunden"},
      {"", "Datei nicht gefunden"},
      {"no-such-interpreter-here", "Datei nicht gefunden"},
      {"/nonexistent/sh", "Datei nicht gefunden"},
      {notExecutable + "/sh", "Verzeichnis nicht gefunden"},
      {notExecutable, "Zugriff verweigert"},
      {scratch.Dir().string(), "Zugriff verweigert"},
      // No DOS code of its own: the system's number is given.
      {scratch.Path("loop"), "Der Befehlsinterpreter konnte nicht gestartet werden (Systemfehler " +
                                 std::to_string(ELOOP) + ")."},
  };
  for (const auto& c : cases) {
    TComspec comspec(c.Comspec);
    TDosCommand command(app, "true", true);
    // Even a failed start hands the terminal over and takes it back, so the counter rises by
    // exactly one per case.
    const int resumes = app.Screen().ResumeCount;
    EXPECT_EQ(Execute(command), c.Box) << c.Comspec;
    // The application is back before the box comes up.
    EXPECT_EQ(app.Screen().ResumeCount, resumes + 1) << c.Comspec;
  }
}

TEST_F(DosCommandTest, UnsetComspecRunsTheStandardShell) {
  // Unset is different from empty: an empty COMSPEC ends in the error box, an unset one falls back
  // to /bin/sh.
  TComspec comspec(std::nullopt);
  // With -c and no further arguments, $0 is the name the shell was started under.
  TDosCommand command(app, "printf '%s' \"$0\" > " + scratch.Path("out"), true);
  EXPECT_EQ(Execute(command), "");
  EXPECT_EQ(scratch.Read("out"), "/bin/sh");
}

// A name reaches the command as one unchanged argument, whatever it holds.
TEST_F(DosCommandTest, NamesReachTheShellAsOneUnchangedArgument) {
  for (const char* shell :
       {"/bin/sh", "/bin/bash", "/bin/dash", "/usr/bin/bash", "/usr/bin/dash"}) {
    // Shells that this system does not have are skipped.
    if (access(shell, X_OK) != 0) continue;
    TComspec comspec(std::string{shell});
    SCOPED_TRACE(shell);
    ExpectNamesUnchanged();
  }
}

void DosCommandTest::ExpectNamesUnchanged() {
  const std::string names[] = {
      "a b",       "it's",  "say \"hi\"",  "$(touch " + scratch.Path("pwned") + ")",
      "x;y",       "a&b|c", "back\\slash", "tab\there",
      "new\nline", "~root", "*",           "{a,b}",
      "!bang",     "#hash", "`id`",        "<in>",
      "ä ö",
  };
  for (const TVarKind kind : {TVarKind::FileName, TVarKind::PathName}) {
    for (const std::string& name : names) {
      app.Variables.Set(1, name, kind);
      // printf repeats its format for each argument, so the bars show the splitting: "a b" arrives
      // as "a b|", but as "a|b|" if the blank had separated it.
      TDosCommand command(app, "printf '%s|' %%1 > " + scratch.Path("out"), true);
      Execute(command);
      EXPECT_EQ(scratch.Read("out"), name + "|") << name;
    }
  }
  // The name with $(touch ...) would have created this file if a shell had evaluated it.
  EXPECT_FALSE(scratch.Exists("pwned"));
}

TEST_F(DosCommandTest, MaskIsExpandedByTheShell) {
  TComspec comspec("/bin/sh");
  std::ofstream(scratch.Path("one.txt")) << "";
  std::ofstream(scratch.Path("two.txt")) << "";
  // A FileMask keeps its star active, unlike the FileName and PathName kinds, so the shell
  // replaces it with the matching names in sorted order.
  app.Variables.Set(1, scratch.Path("*.txt"), TVarKind::FileMask);
  // The result file has no .txt ending and therefore does not match the mask itself.
  TDosCommand command(app, "cd " + scratch.Dir().string() + " && printf '%s|' %%1 > out", true);
  Execute(command);
  EXPECT_EQ(scratch.Read("out"), scratch.Path("one.txt") + "|" + scratch.Path("two.txt") + "|");
}

}  // namespace
