/*
 * Loads small scripts through the section readers and checks the DOS and batch objects that come
 * out. Load() writes the text to a file and reads it into a recording store, from which the tests
 * fetch objects by their NR and type. The last two tests also execute the loaded command, with the
 * recorder script as interpreter, to see whether a damaged command line runs.
 */
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <memory>
#include <string>

#include "command_test_host.h"
#include "commands/batch.h"
#include "commands/dos_command.h"
#include "commands/register_commands.h"
#include "tests/support/recording_load_context.h"

namespace {

struct SectionReadersTest : testing::Test {
  void Load(const std::string& script) {
    const std::string path = scratch.Path("script.qz");
    // The temporary stream is closed at the end of the statement, so the whole text is on disk
    // before LoadScript opens it.
    std::ofstream(path, std::ios::binary) << script;
    TSectionTable table = StandardSectionTable();
    // The readers for these sections must be in the table before the script is loaded.
    RegisterCommandReaders(table);
    ASSERT_EQ(LoadScript(path, table, store), 0);
  }
  command_test::TScratch scratch;
  THostApp app;
  // Declared after app, so it is destroyed before the application it points to.
  TRecordingLoadContext store{&app};
};

TEST_F(SectionReadersTest, DosSections) {
  Load(
      "OBJECT=DOS\n NR=1\n CMD=\"Copy %%1 A:\"\nEND\n"
      "object=dos\n nr=2\n clear=off\n clear=on\nend\n"
      "OBJECT=DOS\n NR=3\n CLEAR=NEIN\n CMD=\"\"\nEND\n");
  const auto* copy = store.Get<TDosCommand>(1);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetCommandLine(), "/C Copy %%1 A:");
  EXPECT_TRUE(copy->ClearsScreen());
  // Section and keywords in small letters are accepted too. Without CMD the command line stays
  // empty and gets no /C prefix.
  const auto* shell = store.Get<TDosCommand>(2);
  ASSERT_NE(shell, nullptr);
  EXPECT_EQ(shell->GetCommandLine(), "");
  EXPECT_FALSE(shell->ClearsScreen()) << "a later CLEAR=ON does not undo CLEAR=OFF";
  // Only OFF keeps the screen; NEIN is no such value, so the default of clearing remains.
  const auto* plain = store.Get<TDosCommand>(3);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->GetCommandLine(), "");
  EXPECT_TRUE(plain->ClearsScreen());
}

TEST_F(SectionReadersTest, BatchListIsTakenAsTheLineReaderGivesIt) {
  Load("OBJECT=BATCH\n NR=5\n CMD = 3, 5 ,3\nEND\nOBJECT=BATCH\nNR=6\nEND\n");
  const auto* batch = store.Get<TBatch>(5);
  ASSERT_NE(batch, nullptr);
  ASSERT_EQ(batch->Count(), 3);
  // Counting starts at 1: in the list 3, 5, 3 the second entry is 5. Blanks around the commas are
  // dropped and the repeated 3 is kept.
  EXPECT_EQ(batch->Number(2), 5);
  const auto* empty = store.Get<TBatch>(6);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->Count(), 0);
}

TEST_F(SectionReadersTest, OnlyStopOnStopsABatch) {
  Load(
      "OBJECT=BATCH\nNR=1\nCMD=2\nSTOP=ON\nEND\n"
      "OBJECT=BATCH\nNR=2\nSTOP=JA\nEND\n"
      "OBJECT=BATCH\nNR=3\nEND\n"
      "OBJECT=BATCH\nNR=4\nSTOP = on\nSTOP=OFF\nEND\n");
  // JA does not count as ON, and a missing STOP means false. In the fourth section the later OFF
  // leaves the batch not stopping, whereas a CLEAR=OFF outlasts a later CLEAR=ON.
  const bool expected[] = {true, false, false, false};
  for (int nr = 1; nr <= 4; ++nr) {
    const auto* batch = store.Get<TBatch>(nr);
    ASSERT_NE(batch, nullptr) << nr;
    EXPECT_EQ(batch->StopsAtCancel(), expected[nr - 1]) << nr;
  }
}

TEST_F(SectionReadersTest, PauseTakesOnAndError) {
  Load(
      "OBJECT=DOS\nNR=1\nPAUSE=ON\nEND\n"
      "OBJECT=DOS\nNR=2\nPAUSE=error\nCLEAR=OFF\nEND\n"
      "OBJECT=DOS\nNR=3\nPAUSE=IMMER\nEND\n"
      "OBJECT=DOS\nNR=4\nEND\n");
  // An unknown value such as IMMER gives the same result as no PAUSE at all.
  const TPause expected[] = {TPause::Always, TPause::OnFailure, TPause::Never, TPause::Never};
  for (int nr = 1; nr <= 4; ++nr) {
    const auto* dos = store.Get<TDosCommand>(nr);
    ASSERT_NE(dos, nullptr) << nr;
    EXPECT_EQ(dos->PauseMode(), expected[nr - 1]) << nr;
  }
}

// A command line that the line reader had to cut has lost its closing quote:
// it must not run with its last characters missing.
TEST_F(SectionReadersTest, CommandCutOnReadingIsNeverRun) {
  command_test::TComspec comspec(scratch.Interpreter);
  Load("OBJECT=DOS\nNR=1\nCMD=\"echo " + std::string(300, 'x') + "\"\nEND\n");
  auto* command = store.Get<TDosCommand>(1);
  ASSERT_NE(command, nullptr);
  std::string box;
  app.Screen().PushAction([&] { box = app.Screen().Text(TRect(23, 10, 57, 14)); });
  app.Screen().PushKey(kb::Enter);
  app.Desktop->ExecView(command);
  // Text() keeps the rows of the box apart, so only a piece of the message that stands within one
  // row is searched for.
  EXPECT_NE(box.find("länger als 255"), std::string::npos) << box;
  EXPECT_FALSE(scratch.Arguments().has_value());
}

// Only the reader knows whether it cut a line: a short command without its
// closing quote is no long line; it loses its last character like any
// unquoted value and runs.
TEST_F(SectionReadersTest, ShortCommandWithoutClosingQuoteRuns) {
  command_test::TComspec comspec(scratch.Interpreter);
  // The semicolon is the character that gets lost, so the command still comes out whole.
  Load("OBJECT=DOS\nNR=1\nCMD=\"touch a1.txt;\nEND\n");
  auto* command = store.Get<TDosCommand>(1);
  ASSERT_NE(command, nullptr);
  // No key is queued, since no box is expected.
  app.Desktop->ExecView(command);
  EXPECT_EQ(scratch.Arguments(), (std::vector<std::string>{"-c", "touch a1.txt"}));
}

}  // namespace
