/*
 * Checks the file and directory boxes, first as the loader builds them and then as they run
 * against a real temporary directory. A test queues keys, text and actions on the headless screen
 * and then calls ExecView, which works through them and returns when the box is done; the result
 * is read from the variable table. A box stores a name after a cancel as well as after OK, so many
 * tests need no more than Esc. The process's current directory is shared state: the boxes may move
 * it while they run, and the tests check where it is afterwards.
 */
#include "dialogs/file_box.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "dialogs/dir_box.h"
#include "dialogs/register_dialogs.h"
#include "platform/directory.h"
#include "script/loader.h"
#include "tests/support/host_app.h"
#include "tests/support/recording_load_context.h"
#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

// The numbers in VAR are taken over as written, and a section without VAR gets -1, which the boxes
// treat as no variable. The box objects themselves stay invisible with empty bounds.
TEST(BoxReaders, KeysBecomeFieldsAndAMissingVarNamesNone) {
  TScratchDir tmp;
  const std::string path =
      tmp.Write("boxes.qz",
                "OBJECT=FILEBOX\nNR=3\nFILE=\"/data/*.DBF\"\nTITEL=\"Tabelle wählen\"\nVAR=1\nEND\n"
                "OBJECT=FILEBOX\nNR=4\nEND\n"
                "OBJECT=DIRBOX\nNR=5\nVAR=100\nEND\n"
                "OBJECT=DIRBOX\nNR=6\nEND\n");
  TRecordingLoadContext ctx;
  TSectionTable table = StandardSectionTable();
  RegisterDialogReaders(table);
  ASSERT_EQ(LoadScript(path, table, ctx), 0);

  const auto* file = ctx.Get<TFileBox>(3);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->Mask, "/data/*.DBF");
  EXPECT_EQ(file->DialogTitle, "Tabelle wählen");
  EXPECT_EQ(file->VarIndex, 1);
  EXPECT_FALSE(file->GetState(sfVisible));
  EXPECT_EQ(file->GetBounds(), TRect(0, 0, 0, 0));
  const auto* bare = ctx.Get<TFileBox>(4);
  ASSERT_NE(bare, nullptr);
  EXPECT_EQ(bare->Mask, "");
  EXPECT_EQ(bare->VarIndex, -1);
  const auto* dir = ctx.Get<TDirBox>(5);
  const auto* bareDir = ctx.Get<TDirBox>(6);
  ASSERT_NE(dir, nullptr);
  ASSERT_NE(bareDir, nullptr);
  EXPECT_EQ(dir->VarIndex, 100);
  EXPECT_FALSE(dir->GetState(sfVisible));
  EXPECT_EQ(bareDir->VarIndex, -1);
}

// The boxes run in a temporary directory with a.txt, sub/ and sub/b.txt.
class BoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Has to be read before the change into Dir, because TearDown uses it to go back.
    Outside = CurrentDirectory();
    Dir = Tmp.Dir().string();
    Tmp.Write("a.txt", "");
    fs::create_directory(Tmp.Dir() / "sub");
    Tmp.Write("sub/b.txt", "");
    ASSERT_EQ(ChangeDirectory(Dir), 0);
  }
  // Runs before the members are destroyed, so the process has left the temporary directory by the
  // time Tmp goes away.
  void TearDown() override { ChangeDirectory(Outside); }

  std::string Screen() { return App.ScreenText(); }
  void CaptureScreen(std::string& into) {
    // The action runs when the event loop reaches it, which is during ExecView; the string passed
    // in must live at least that long.
    App.Screen().PushAction([this, &into] { into = Screen(); });
  }

  TScratchDir Tmp;
  std::string Dir;
  std::string Outside;
  THostApp App;
};

// Each row names a mask, the text typed and the keys pressed after it. The stored name is given
// relative to Dir: with the mask *.TXT, typing "neu" and Enter must store Dir + "/neu.TXT", the
// extension coming from the mask.
TEST_F(BoxTest, FileBoxStoresTheNameTheDialogHeldAsAFileName) {
  struct Case {
    const char* name;
    std::string mask;
    std::vector<uint16_t> keys;
    std::string typed;
    std::string stored;
  };
  const Case cases[] = {
      {"cancel untouched: the mask with the current directory", "*.TXT", {kb::Esc}, "", "/*.TXT"},
      {"cancel after moving in the list", "*.*", {kb::Tab, kb::Esc}, "", "/a.txt"},
      {"a mask with a directory lists that directory",
       "sub/*.txt",
       {kb::Tab, kb::Enter},
       "",
       "/sub/b.txt"},
      {"a new file in an existing directory", "*.TXT", {kb::Enter}, "neu", "/neu.TXT"},
      {"an empty mask", "", {kb::Esc}, "", "/*.*"},
      // The directory of a relative mask is taken once, not again from the
      // directory it lists.
      {"cancel untouched: a mask with a directory", "sub/*.txt", {kb::Esc}, "", "/sub/*.txt"},
      {"Enter on it lists it again", "sub/*.txt", {kb::Enter, kb::Esc}, "", "/sub/*.txt"},
      {"a mask that is a directory", "sub", {kb::Esc}, "", "/sub/*.*"},
  };
  for (const Case& c : cases) {
    TFileBox box(App, "Datei wählen", c.mask, 7);
    App.Screen().PushText(c.typed);
    // The keys follow the typed text in the queue, so Enter confirms what was typed before it.
    for (uint16_t k : c.keys) App.Screen().PushKey(k);
    App.GetDesktop().ExecView(&box);
    EXPECT_EQ(App.Vars().Get(7), Dir + c.stored) << c.name;
    EXPECT_EQ(App.Vars().Kind(7), TVarKind::FileName) << c.name;
    // Listing sub must not leave the process there, or the next row's relative mask would start
    // from the wrong directory.
    EXPECT_EQ(CurrentDirectory(), Dir) << c.name;
  }
}

TEST_F(BoxTest, ANumberOutsideTheTableStoresNothing) {
  // The values lie just below and just above the accepted numbers. Esc is enough to show the
  // effect, since with a valid number a cancel stores a name too.
  for (const int var : {-1, 101}) {
    TFileBox file(App, "", "*.*", var);
    App.Screen().PushKey(kb::Esc);
    App.GetDesktop().ExecView(&file);
    TDirBox dir(App, var);
    App.Screen().PushKey(kb::Esc);
    App.GetDesktop().ExecView(&dir);
  }
  for (int i = 0; i < TVariables::kCount; ++i) EXPECT_EQ(App.Vars().Get(i), "") << i;
}

TEST_F(BoxTest, ANameTooLongForAVariableIsRefusedNotCut) {
  // Makes Dir + "/" + deep exactly 256 characters long: with a Dir of 20, deep has 235 and 20 + 1
  // + 235 = 256. The directory alone is already over the 255 a variable takes, whatever mask
  // follows.
  const std::string deep(255 - Dir.size(), 'd');
  fs::create_directory(Tmp.Dir() / deep);
  App.Vars().Set(2, "vorher");
  std::string screen;
  TFileBox box(App, "", deep + "/*.*", 2);
  App.Screen().PushKey(kb::Esc);
  CaptureScreen(screen);
  // Closes the message box; without this key the run would wait there.
  App.Screen().PushKey(kb::Enter);
  App.GetDesktop().ExecView(&box);
  EXPECT_NE(screen.find("Der gewählte Name ist länger als"), std::string::npos) << screen;
  EXPECT_EQ(App.Vars().Get(2), "vorher");
}

// A path typed beyond 255 characters is refused as a whole, never cut: on
// OK the dialog says so and stays open, after a cancel the variable keeps
// its value.
TEST_F(BoxTest, ATypedPathBeyond255CharactersIsRefusedNotCut) {
  // The typed path has 301 characters: Dir, the slash and 300 less the length of Dir.
  const std::string typed = Dir + "/" + std::string(300 - Dir.size(), 'x');
  App.Vars().Set(3, "vorher");
  std::string onOk;
  std::string onCancel;
  TFileBox box(App, "", "*.*", 3);
  // Empties the line first, so the typed path does not mix with the mask shown there.
  App.Screen().PushKey(kb::CtrlY);
  App.Screen().PushText(typed);
  App.Screen().PushKey(kb::Enter);
  CaptureScreen(onOk);
  App.Screen().PushKey(kb::Enter);
  // The cancel tries to store the overlong name again, which brings up the second message; the
  // last Enter closes that one.
  App.Screen().PushKey(kb::Esc);
  CaptureScreen(onCancel);
  App.Screen().PushKey(kb::Enter);
  App.GetDesktop().ExecView(&box);
  EXPECT_NE(onOk.find("File name too long."), std::string::npos) << onOk;
  EXPECT_NE(onCancel.find("Der gewählte Name ist länger als"), std::string::npos) << onCancel;
  EXPECT_EQ(App.Vars().Get(3), "vorher");
}

// Names with control characters are refused: a newline in a stored name
// would break every later use of it by lines.
TEST_F(BoxTest, NamesWithControlCharactersAreNeverStored) {
  // The mask a?b.txt matches this name, the question mark standing for the newline, so Tab can
  // focus it in the list.
  Tmp.Write("a\nb.txt", "");
  fs::create_directory(Tmp.Dir() / "neue\x1bzeile");
  App.Vars().Set(4, "vorher");
  std::string screen;
  // A focused file's name, kept after a cancel.
  TFileBox file(App, "", "a?b.txt", 4);
  App.Screen().PushKey(kb::Tab);
  App.Screen().PushKey(kb::Esc);
  CaptureScreen(screen);
  App.Screen().PushKey(kb::Enter);
  App.GetDesktop().ExecView(&file);
  EXPECT_NE(screen.find("Invalid file name."), std::string::npos) << screen;
  EXPECT_EQ(App.Vars().Get(4), "vorher");
  // A directory typed into the directory dialog: refused, the dialog stays.
  TDirBox dir(App, 4);
  App.Screen().PushKey(kb::CtrlY);
  App.Screen().PushText(Dir + "/neue\x1bzeile");
  App.Screen().PushKey(kb::Enter);
  // Overwrites the text of the first capture, so the check below sees the directory dialog's own
  // message.
  CaptureScreen(screen);
  App.Screen().PushKey(kb::Enter);
  App.Screen().PushKey(kb::Esc);
  App.GetDesktop().ExecView(&dir);
  EXPECT_NE(screen.find("Invalid directory."), std::string::npos) << screen;
  EXPECT_EQ(App.Vars().Get(4), Dir);  // the cancel: the directory as it was
  EXPECT_EQ(CurrentDirectory(), Dir);
}

TEST_F(BoxTest, DirBoxStoresTheChosenDirectoryAndComesBack) {
  // One box serves all three runs, so each of them also shows that the run before left it usable.
  TDirBox box(App, 9);
  App.Screen().PushKey(kb::Esc);
  App.GetDesktop().ExecView(&box);
  EXPECT_EQ(App.Vars().Get(9), Dir);
  EXPECT_EQ(App.Vars().Kind(9), TVarKind::PathName);

  // Tab to the tree, Down to sub, Tab to OK.
  for (uint16_t k : {kb::Tab, kb::Down, kb::Tab, kb::Enter}) App.Screen().PushKey(k);
  App.GetDesktop().ExecView(&box);
  EXPECT_EQ(App.Vars().Get(9), Dir + "/sub");
  EXPECT_EQ(CurrentDirectory(), Dir);

  App.Screen().PushKey(kb::CtrlY);
  App.Screen().PushText("/");
  App.Screen().PushKey(kb::Enter);
  App.GetDesktop().ExecView(&box);
  EXPECT_EQ(App.Vars().Get(9), "/");
  EXPECT_EQ(CurrentDirectory(), Dir);
}

TEST_F(BoxTest, DirBoxStaysInTheOldDirectoryWhenItWasRemovedMeanwhile) {
  fs::create_directory(Tmp.Dir() / "old");
  ASSERT_EQ(ChangeDirectory(Dir + "/old"), 0);
  std::string screen;
  TDirBox box(App, 9);
  App.Screen().PushKey(kb::CtrlY);
  App.Screen().PushText(Dir + "/sub");
  // Queued between the typed text and Enter, so the directory disappears while the dialog is open
  // and the way back is already gone when the choice is confirmed.
  App.Screen().PushAction([this] { fs::remove(Tmp.Dir() / "old"); });
  App.Screen().PushKey(kb::Enter);
  CaptureScreen(screen);
  App.Screen().PushKey(kb::Enter);
  App.GetDesktop().ExecView(&box);
  EXPECT_EQ(App.Vars().Get(9), Dir + "/sub");
  EXPECT_NE(screen.find("inzwischen entfernt"), std::string::npos) << screen;
  // Back in the removed directory, not in the chosen one.
  EXPECT_EQ(CurrentDirectory(), "");
  // A b.txt exists in sub only, so finding it by its bare name would mean the process had ended up
  // there.
  EXPECT_FALSE(fs::exists("b.txt"));
}

TEST_F(BoxTest, BoxesWithOneVariableOverwriteEachOther) {
  TFileBox file(App, "", "*.*", 1);
  TDirBox dir(App, 1);
  App.Screen().PushKey(kb::Esc);
  App.GetDesktop().ExecView(&file);
  EXPECT_EQ(App.Vars().Get(1), Dir + "/*.*");
  App.Screen().PushKey(kb::Esc);
  App.GetDesktop().ExecView(&dir);
  EXPECT_EQ(App.Vars().Get(1), Dir);
  // The kind changes along with the value: the directory box leaves no trace of the file name
  // stored before.
  EXPECT_EQ(App.Vars().Kind(1), TVarKind::PathName);
}

}  // namespace
