/*
 * Checks the directory tree and the dialog that changes the current directory. The tests work with
 * the real current directory of the process: SetUp moves it into a scratch tree and TearDown moves
 * it back. Keys and actions are queued first, then Run() builds a new dialog that starts from the
 * directory current at that moment and plays the queue. Only OK may change the current directory;
 * moving through the tree, Chdir and Revert just change what the dialog shows.
 */
#include "framework/chdir_dialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "framework/dir_list_box.h"
#include "framework/input_line.h"
#include "platform/directory.h"
#include "platform/text.h"
#include "tests/support/desktop_app.h"
#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

// dir/a/b with b's children c and D, and a file and a dot directory that
// the tree leaves out. The tests start in dir/a/b.
class ChDirDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Outside = CurrentDirectory();
    Dir = Tmp.Dir().string();
    fs::create_directories(Tmp.Dir() / "a/b/c");
    fs::create_directories(Tmp.Dir() / "a/b/D");
    fs::create_directories(Tmp.Dir() / "a/b/.dot");
    Tmp.Write("a/b/file", "");
    // Asserted, because every expectation below counts from this directory.
    ASSERT_EQ(ChangeDirectory(Dir + "/a/b"), 0);
  }
  // Runs before the members are destroyed, so the process has left the scratch directory by the
  // time it is removed.
  void TearDown() override { ChangeDirectory(Outside); }

  uint16_t Run() {
    // The dialog is kept after the run, so that a test can still ask for its focused path.
    Dialog = std::make_unique<TChDirDialog>(0, 0);
    return T.Desktop().ExecView(Dialog.get());
  }
  void Keys(std::initializer_list<uint16_t> keys) {
    for (uint16_t k : keys) T.Driver->PushKey(k);
  }
  void CaptureLine(std::string& into) {
    // The lambda looks up Dialog when it runs, not when it is queued, so this may be called before
    // Run() has made the dialog. The string is held by reference and must live until the run is
    // over.
    T.Driver->PushAction([this, &into] { into = Dialog->DirInput->Data; });
  }
  std::string Screen() {
    std::string all;
    for (int y = 0; y < 25; ++y) all += T.Driver->Row(y) + "\n";
    return all;
  }

  TScratchDir Tmp;
  std::string Dir;
  std::string Outside;
  TDesktopApp T;
  std::unique_ptr<TChDirDialog> Dialog;
};

TEST_F(ChDirDialogTest, TreeShowsAncestorsThenChildren) {
  const TDirTree tree = BuildDirTree(Dir + "/a/b");
  std::string rows;
  // Masked() puts a fixed name in place of the random part of the scratch directory, so the rows
  // can be compared as literals.
  for (const TDirTreeRow& r : tree.Rows) rows += Tmp.Masked(r.Text) + "\n";
  EXPECT_EQ(rows,
            "/\n"
            "└─┬tmp\n"
            "  └─┬qz-XXXXXX\n"
            "    └─┬a\n"
            "      └─┬b\n"
            "        ├──c\n"
            "        └──D\n");
  EXPECT_EQ(tree.Rows[static_cast<std::size_t>(tree.Focus)].Path, Dir + "/a/b");
  EXPECT_EQ(tree.Rows.back().Path, Dir + "/a/b/D");

  const TDirTree leaf = BuildDirTree(Dir + "/a/b/c");
  // Each level below /tmp indents by two: the scratch directory 2, a 4, b 6, c 8. Without
  // children, c gets no branch downwards, and without later siblings it gets the closing corner.
  EXPECT_EQ(leaf.Rows.back().Text, std::string(8, ' ') + "└──c");
  EXPECT_EQ(leaf.Focus, static_cast<int>(leaf.Rows.size()) - 1);
  EXPECT_EQ(BuildDirTree("/").Rows.front().Text, "/");
}

TEST_F(ChDirDialogTest, LayoutAtEightyByTwentyFive) {
  // The 48 x 17 dialog sits at screen (16, 4); the tree starts focused on
  // the current directory.
  std::string dialog;
  T.Driver->PushAction([&] { dialog = Tmp.Masked(T.Driver->Text(TRect(16, 4, 64, 21))); });
  Keys({kb::Esc});
  Run();
  EXPECT_EQ(dialog,
            "╔═[■]══════════ Change Directory ══════════════╗\n"
            "║                                              ║\n"
            "║  Directory name                              ║\n"
            "║   /tmp/qz-XXXXXX/a/b                    ▐↓▌  ║\n"
            "║                                              ║\n"
            "║  Directory tree                              ║\n"
            "║   /                           ▲     OK    ▄  ║\n"
            "║   └─┬tmp                      ▒   ▀▀▀▀▀▀▀▀▀  ║\n"
            "║     └─┬qz-XXXXXX              ▒              ║\n"
            "║       └─┬a                    ▒    Chdir  ▄  ║\n"
            "║         └─┬b                  ▒   ▀▀▀▀▀▀▀▀▀  ║\n"
            "║           ├──c                ■              ║\n"
            "║           └──D                ▒   Revert  ▄  ║\n"
            "║                               ▒   ▀▀▀▀▀▀▀▀▀  ║\n"
            "║                               ▼              ║\n"
            "║                                              ║\n"
            "╚══════════════════════════════════════════════╝");
}

TEST_F(ChDirDialogTest, OkMakesTheLinesDirectoryCurrentCancelChangesNothing) {
  Keys({kb::Esc});
  EXPECT_EQ(Run(), cmCancel);
  EXPECT_EQ(CurrentDirectory(), Dir + "/a/b");

  // Down the tree to c, which fills the line; Enter in the tree shows c's
  // tree without changing directory; OK then does.
  std::string line;
  std::string afterChdir;
  // Tab goes from the line to the tree, where b has the focus; the row below it is its first
  // child, c.
  Keys({kb::Tab, kb::Down});
  CaptureLine(line);
  Keys({kb::Enter});
  // Taken after Enter in the tree but before OK, to tell the two effects apart.
  T.Driver->PushAction([&] { afterChdir = CurrentDirectory(); });
  Keys({kb::Tab, kb::Enter});
  EXPECT_EQ(Run(), cmOK);
  EXPECT_EQ(line, Dir + "/a/b/c");
  EXPECT_EQ(afterChdir, Dir + "/a/b");
  EXPECT_EQ(CurrentDirectory(), Dir + "/a/b/c");

  // A typed relative name counts from the directory the dialog started in.
  Keys({kb::CtrlY});
  // The last run left the process in a/b/c, so ".." is a/b and the name leads to a/b/D; the slash
  // at the end does no harm.
  T.Driver->PushText("../D/");
  Keys({kb::Enter});
  EXPECT_EQ(Run(), cmOK);
  EXPECT_EQ(CurrentDirectory(), Dir + "/a/b/D");
}

TEST_F(ChDirDialogTest, ChdirAndRevertMoveTheTreeOnly) {
  std::string chdirRow;
  std::string revertLine;
  // From b one row up is a, and the next is the scratch directory.
  Keys({kb::Tab, kb::Up, kb::Up});  // to the temporary directory
  T.Driver->PushKey(kb::AltCode('C'));
  T.Driver->PushAction([&] { chdirRow = Dialog->DirList->FocusedPath(); });
  T.Driver->PushKey(kb::AltCode('R'));
  CaptureLine(revertLine);
  Keys({kb::Esc});
  EXPECT_EQ(Run(), cmCancel);
  EXPECT_EQ(chdirRow, Dir);
  EXPECT_EQ(revertLine, Dir + "/a/b");
  // The tree has gone back as well as the line, though Chdir had moved it two levels up.
  EXPECT_EQ(Dialog->DirList->FocusedPath(), Dir + "/a/b");
  EXPECT_EQ(CurrentDirectory(), Dir + "/a/b");
}

TEST_F(ChDirDialogTest, ADirectoryThatCannotBeEnteredIsReported) {
  // A name that does not exist, a plain file and an empty line all count as invalid.
  for (const std::string& typed : {Dir + "/nosuch", Dir + "/a/b/file", std::string()}) {
    std::string screen;
    Keys({kb::CtrlY});
    T.Driver->PushText(typed);
    Keys({kb::Enter});
    T.Driver->PushAction([&] { screen = Screen(); });
    // Enter closes the message box, Esc then the dialog, which has stayed open.
    Keys({kb::Enter, kb::Esc});
    EXPECT_EQ(Run(), cmCancel) << typed;
    EXPECT_NE(screen.find("Invalid directory."), std::string::npos) << typed << "\n" << screen;
    EXPECT_EQ(CurrentDirectory(), Dir + "/a/b");
  }
}

TEST_F(ChDirDialogTest, ARemovedDirectoryInTheTreeIsReportedAndTheTreeStaysUsable) {
  std::string screen;
  Keys({kb::Tab, kb::Down});
  // Removed only once c has the focus, so that the tree still shows a directory that no longer
  // exists when Chdir is pressed.
  T.Driver->PushAction([&] { fs::remove(Tmp.Dir() / "a/b/c"); });
  T.Driver->PushKey(kb::AltCode('C'));
  T.Driver->PushAction([&] { screen = Screen(); });
  // After the box is closed, Up from the stale row c has to reach b.
  Keys({kb::Enter, kb::Up, kb::Esc});
  EXPECT_EQ(Run(), cmCancel);
  EXPECT_NE(screen.find("Invalid directory."), std::string::npos) << screen;
  EXPECT_EQ(Dialog->DirList->FocusedPath(), Dir + "/a/b");
}

}  // namespace
