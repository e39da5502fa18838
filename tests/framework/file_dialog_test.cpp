/*
 * Checks the file dialog from reading a directory to the name it hands back. The fixture fills a
 * scratch directory with files of fixed size and time, queues input on the scripted driver, and
 * Run() then executes a new dialog on a mask in that directory. Captures queued between the keys
 * record the line, the list or the info rows at that point, and are compared after the run. The
 * finished dialog is kept, so its final name, directory and list can be read too.
 */
#include "framework/file_dialog.h"

#include <gtest/gtest.h>
#include <utime.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "framework/file_list.h"
#include "framework/input_line.h"
#include "framework/long_work.h"
#include "platform/directory.h"
#include "platform/text.h"
#include "tests/support/desktop_app.h"
#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

// On 80 x 25 the 49 x 19 dialog sits at screen (15, 3); its list's first
// entry is at screen (19, 9), the line at (18, 6).
constexpr int kLeft = 15;
constexpr int kTop = 3;
constexpr TPoint kFirstItem{19, 9};

// 22.12.2026 08:15 UTC.
constexpr std::time_t kFixedTime = 1797927300;

class FileDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("TZ", "UTC", 1);
    // The C library takes up the changed TZ here; the times in the info row are then shown in UTC
    // whatever the machine's zone is.
    tzset();
    Dir = Tmp.Dir().string();
    StartDir = CurrentDirectory();
    for (const char* f : {"a.txt", "B.TXT", "c.doc", "with blank.txt", "Makefile"})
      File(f, "hello");
    fs::create_directory(Tmp.Dir() / "sub");
    File("sub/x.txt", "");
  }
  // Listing other directories must not move the process's own current directory; this holds for
  // every test of the fixture.
  void TearDown() override { EXPECT_EQ(CurrentDirectory(), StartDir) << "current directory moved"; }

  void File(const std::string& name, const std::string& bytes) {
    const std::string path = Tmp.Write(name, bytes);
    const utimbuf times{kFixedTime, kFixedTime};
    // Set after the file has been written, since writing would put the current time back.
    utime(path.c_str(), &times);
  }
  // The first n characters of a dialog row.
  std::string Row(int dialogRow, std::size_t n) { return text::CutChars(Row(dialogRow), n); }
  std::string Row(int dialogRow) {
    // One screen row over the full dialog width of 49 columns.
    return T.Driver->Text(TRect(kLeft, kTop + dialogRow, kLeft + 49, kTop + dialogRow + 1));
  }
  std::string Line() const { return Dialog->FileName->Data; }
  // Runs the dialog on mask (relative to the temporary directory).
  uint16_t Run(const std::string& mask, const std::string& title = "Datei wählen") {
    // The directory is read as part of making the dialog, before it is shown.
    Dialog = std::make_unique<TFileDialog>(Dir + "/" + mask, title, "~D~ateiname :", fdOKButton, 0);
    return T.Desktop().ExecView(Dialog.get());
  }
  void Keys(std::initializer_list<uint16_t> keys) {
    for (uint16_t k : keys) T.Driver->PushKey(k);
  }
  void Capture(std::string& into, int dialogRow) {
    // The row number is copied into the action but the string is held by reference, so the string
    // must outlive the run. 18 columns cover the frame and the first list column.
    T.Driver->PushAction([this, &into, dialogRow] { into = Row(dialogRow, 18); });
  }
  void CaptureLine(std::string& into) {
    T.Driver->PushAction([this, &into] { into = Line(); });
  }

  // Members are destroyed from the bottom up: the dialog first, then the application, and the
  // scratch directory last.
  TScratchDir Tmp;
  std::string Dir;
  std::string StartDir;
  TDesktopApp T;
  std::unique_ptr<TFileDialog> Dialog;
};

// A poller that writes down its calls and stops the work at poll number
// stopAt (0: never).
class TRecordingWork : public TLongWork {
 public:
  explicit TRecordingWork(std::vector<std::string>& calls, int stopAt)
      : Calls(calls), StopAt(stopAt) {}
  void Begin(std::string_view what) override { Calls.push_back("begin " + std::string(what)); }
  bool Poll(uint64_t done, uint64_t total) override {
    Calls.push_back("poll " + std::to_string(done) + " " + std::to_string(total));
    // "begin" is the first entry, so after poll number n the list holds n + 1: the second poll
    // makes it 3, and 3 - 1 = 2 stops the work if stopAt is 2. The result is never 0 after a
    // Begin(), which is why 0 means no stop. The count is right only if the list was empty before
    // Begin().
    return static_cast<int>(Calls.size()) - 1 != StopAt;
  }
  void End() override { Calls.emplace_back("end"); }

 private:
  std::vector<std::string>& Calls;
  int StopAt;
};

// A huge directory is read in pieces with a poll between two; Esc there
// (the poller says stop) leaves the dialog unshown and its ending a cancel.
TEST_F(FileDialogTest, AHugeDirectoryIsReadInPiecesAndCanBeCancelled) {
  const fs::path huge = Tmp.Dir() / "huge";
  fs::create_directory(huge);
  // Two full pieces and one name more. As the expected calls show, a piece is 4096 names, so this
  // makes 8193; there is a poll after each full piece and none after the single name left over.
  const std::size_t names = 2 * kDirPieceNames + 1;
  for (std::size_t i = 0; i < names; ++i) std::ofstream(huge / ("f" + std::to_string(i)));
  const std::string mask = huge.string() + "/*.*";
  std::vector<std::string> calls;
  for (const int stopAt : {0, 2}) {
    calls.clear();
    T.App->SetLongWork(std::make_unique<TRecordingWork>(calls, stopAt));
    // Read to the end, the dialog opens and needs a key to close it. Stopped, it never opens, and
    // an Esc would stay in the queue and fail the check for an empty script below.
    if (stopAt == 0) T.Driver->PushKey(kb::Esc);
    const TFileDialogResult result = ExecFileDialog(T.Desktop(), mask, "Datei", "~N~ame");
    EXPECT_EQ(result.Command, cmCancel);
    EXPECT_EQ(result.FileName, mask);
    EXPECT_TRUE(T.Driver->ScriptEmpty()) << stopAt;
    // Stopped, the reading ends at the poll that said so.
    EXPECT_EQ(calls, (std::vector<std::string>{"begin " + huge.string(), "poll 4096 0",
                                               "poll 8192 0", "end"}))
        << stopAt;
  }
  calls.clear();
  T.App->SetLongWork(std::make_unique<TRecordingWork>(calls, 0));
  TFileDialog all(mask, "Datei", "~N~ame", fdOKButton, 0, &T.App->LongWork());
  // 8193 names and the entry for the parent directory, 8194 in all.
  EXPECT_EQ(all.FileList->Range, static_cast<int>(names) + 1) << "every name and ..";
  // The poller counts by the length of this list, so leftovers would make it miss its stop.
  calls.clear();
  T.App->SetLongWork(std::make_unique<TRecordingWork>(calls, 1));
  TFileDialog part(mask, "Datei", "~N~ame", fdOKButton, 0, &T.App->LongWork());
  EXPECT_TRUE(part.ReadingCancelled());
  // A stopped reading keeps its first piece, and the parent entry is still added: 4096 + 1.
  EXPECT_EQ(part.FileList->Range, static_cast<int>(kDirPieceNames) + 1) << "what was read";
}

TEST_F(FileDialogTest, LayoutAtEightyByTwentyFive) {
  std::string dialog;
  // Masked, since the path with the random directory name appears both in the line and in the info
  // row. The size 5 in the last row is that of "hello", which the fixture writes.
  T.Driver->PushAction(
      [&] { dialog = Tmp.Masked(T.Driver->Text(TRect(kLeft, kTop, kLeft + 49, kTop + 19))); });
  Keys({kb::Esc});
  Run("*.*");
  // The first column fills from top to bottom before the second.
  EXPECT_EQ(dialog,
            "╔═[■]════════════ Datei wählen ═════════════════╗\n"
            "║                                               ║\n"
            "║  Dateiname :                                  ║\n"
            "║   /tmp/qz-XXXXXX/*.*         ▐↓▌     OK    ▄  ║\n"
            "║                                   ▀▀▀▀▀▀▀▀▀▀  ║\n"
            "║  Files                                        ║\n"
            "║   a.txt        │                   Cancel  ▄  ║\n"
            "║   B.TXT        │                  ▀▀▀▀▀▀▀▀▀▀  ║\n"
            "║   c.doc        │                              ║\n"
            "║   Makefile     │                              ║\n"
            "║   with blank.tx│                              ║\n"
            "║   sub/         │                              ║\n"
            "║   ../          │                              ║\n"
            "║                │                              ║\n"
            "║                │                              ║\n"
            "║  ◄■▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒►              ║\n"
            "║ /tmp/qz-XXXXXX/*.*                            ║\n"
            "║ a.txt                    5  22.12.2026  08:15 ║\n"
            "╚═══════════════════════════════════════════════╝");
}

// What the dialog ends with and what GetFileName gives then, per way out.
TEST_F(FileDialogTest, EndingsAndTheNameTheyLeave) {
  struct Case {
    const char* name;
    std::vector<uint16_t> keys;
    std::string typed;
    uint16_t command;
    std::string fileName;
  };
  // The mask ignores case, so *.TXT lists a.txt first and B.TXT second: one Down reaches B.TXT. A
  // name typed without an extension takes the mask's as it is spelled there, so "neu" becomes
  // neu.TXT.
  const Case cases[] = {
      {"cancel untouched", {kb::Esc}, "", cmCancel, "/*.TXT"},
      {"cancel after moving in the list", {kb::Tab, kb::Down, kb::Esc}, "", cmCancel, "/B.TXT"},
      {"Enter on the focused file", {kb::Tab, kb::Down, kb::Enter}, "", cmFileOpen, "/B.TXT"},
      {"a new name gets the mask's extension", {kb::Enter}, "neu", cmFileOpen, "/neu.TXT"},
      {"blanks, commas and semicolons are names",
       {kb::Enter},
       "a b,c;d.txt",
       cmFileOpen,
       "/a b,c;d.txt"},
      {"a file in a subdirectory", {kb::Enter}, "sub/x.txt", cmFileOpen, "/sub/x.txt"},
  };
  for (const Case& c : cases) {
    for (uint16_t k : c.keys) {
      // The text goes in just before the closing key, after any moves; for the cases without text
      // this types nothing.
      if (k == kb::Enter || k == kb::Esc) T.Driver->PushText(c.typed);
      T.Driver->PushKey(k);
    }
    EXPECT_EQ(Run("*.TXT"), c.command) << c.name;
    EXPECT_EQ(Dialog->GetFileName(), Dir + c.fileName) << c.name;
  }
}

TEST_F(FileDialogTest, DirectoriesAndWildcardsAreListedInsteadOfClosing) {
  std::string line;
  std::string info;
  std::string firstRow;
  // Type-ahead to sub/, whose line reads sub/ + mask; Enter lists it.
  Keys({kb::Tab});
  // Directories are listed whatever the mask is, so sub/ can be found although it does not match
  // *.TXT.
  T.Driver->PushText("s");
  CaptureLine(line);
  Keys({kb::Enter});
  Capture(info, 16);
  Capture(firstRow, 6);
  Keys({kb::Esc});
  EXPECT_EQ(Run("*.TXT"), cmCancel);
  EXPECT_EQ(line, "sub/*.TXT");
  // The 18 columns end right after the "s" of "sub", enough to tell the new directory from the
  // old.
  EXPECT_EQ(Tmp.Masked(info), "║ /tmp/qz-XXXXXX/s");
  EXPECT_EQ(firstRow, "║   x.txt        │");
  EXPECT_EQ(Dialog->Directory, Dir + "/sub");
  // The name is built from the directory now listed, not from the one the dialog was opened on.
  EXPECT_EQ(Dialog->GetFileName(), Dir + "/sub/x.txt");

  // A typed wildcard becomes the mask and stays in the line.
  T.Driver->PushText("*.doc");
  Keys({kb::Enter});
  Capture(firstRow, 6);
  CaptureLine(line);
  Keys({kb::Esc});
  // A new dialog on the old mask, so the visit to sub/ in the first run has no effect here.
  EXPECT_EQ(Run("*.TXT"), cmCancel);
  EXPECT_EQ(firstRow, "║   c.doc        │");
  EXPECT_EQ(line, "*.doc");
  EXPECT_EQ(Dialog->GetFileName(), Dir + "/*.doc");
}

TEST_F(FileDialogTest, RefusedNamesAreReportedAndTheDialogStaysOpen) {
  struct Case {
    std::string typed;
    const char* message;
  };
  // The lengths are worked out from the scratch path, so that the full paths are equally long on
  // every run. The third makes 1 + 200 + 1 + 5 = 207 characters: still accepted for its length, it
  // fails on the missing directory. The last makes 1 + 252 + 4 = 257 and is refused as too long.
  const Case cases[] = {
      {"nosuch/a.txt", "Invalid drive or directory."},
      {"nosuch/", "Invalid drive or directory."},
      {std::string(200 - Dir.size(), 'x') + "/" + "y.txt", "Invalid drive or directory."},
      {std::string(252 - Dir.size(), 'x') + ".txt", "File name too long."},
  };
  for (const Case& c : cases) {
    std::string screen;
    T.Driver->PushText(c.typed);
    Keys({kb::Enter});
    T.Driver->PushAction([&] {
      for (int y = 0; y < 25; ++y) screen += T.Driver->Row(y) + "\n";
    });
    // The first Enter closes the box, and Esc the dialog behind it; cmCancel shows that the dialog
    // was still open.
    Keys({kb::Enter, kb::Esc});
    EXPECT_EQ(Run("*.*"), cmCancel) << c.typed;
    EXPECT_NE(screen.find(c.message), std::string::npos) << c.typed << "\n" << screen;
  }
}

TEST_F(FileDialogTest, AMissingDirectoryInTheMaskIsReportedAtOnce) {
  std::string screen;
  // First in the queue, so the screen is taken before any key: the box has to be there by itself.
  T.Driver->PushAction([&] {
    for (int y = 0; y < 25; ++y) screen += T.Driver->Row(y) + "\n";
  });
  Keys({kb::Enter, kb::Esc});
  EXPECT_EQ(Run("gone/*.dbf"), cmCancel);
  EXPECT_NE(screen.find("Invalid drive or directory."), std::string::npos) << screen;
  // The mask comes back as it was given, even though its directory could not be read.
  EXPECT_EQ(Dialog->GetFileName(), Dir + "/gone/*.dbf");
}

TEST_F(FileDialogTest, ADirectoryRemovedWhileShownLeavesTheListUsable) {
  std::string screen;
  std::string firstRow;
  T.Driver->PushText("sub");
  Keys({kb::Enter});
  // Runs once sub is listed, so the list now shows a file that is gone. The keys after it move to
  // ../ and back, then try to take that file.
  T.Driver->PushAction([this] { fs::remove_all(Tmp.Dir() / "sub"); });
  // Moving the focus still works; the gone file shows without its facts.
  Keys({kb::Tab, kb::Down, kb::Up, kb::Enter});
  T.Driver->PushAction([&] {
    for (int y = 0; y < 25; ++y) screen += T.Driver->Row(y) + "\n";
  });
  // The box puts the focus back into the line; Tab returns to the list.
  Keys({kb::Enter, kb::Tab, kb::End, kb::Enter});
  // Taken after End and Enter on ../, the last entry, have listed the parent.
  Capture(firstRow, 6);
  Keys({kb::Esc});
  EXPECT_EQ(Run("*.*"), cmCancel);
  EXPECT_NE(screen.find("Invalid drive or directory."), std::string::npos) << screen;
  // "../" still leads to the parent.
  EXPECT_EQ(Dialog->Directory, Dir);
  EXPECT_EQ(firstRow, "║   a.txt        │");
}

TEST_F(FileDialogTest, NamesShowAsGlyphsAndComeBackByteForByte) {
  // In code page 437 the bytes 81 and E1 are ü and ß. The literal is split because "e" is a hex
  // digit too and would otherwise be read as part of the escape.
  const std::string cp437 =
      "Gr\x81\xE1"
      "e.txt";
  // Sent raw to a terminal, the escape sequence in this name would clear the screen; the list has
  // to show glyphs for its control characters instead.
  const std::string control = "z\x01\x1B[2J.txt";
  File(cp437, "");
  File(control, "");
  std::vector<std::string> rows;
  T.Driver->PushAction([&] {
    for (int y = 6; y < 13; ++y) rows.push_back(Row(y, 18));
  });
  // Two rows down from a.txt is the name with the code page bytes.
  Keys({kb::Tab, kb::Down, kb::Down, kb::Enter});
  EXPECT_EQ(Run("*.txt"), cmFileOpen);
  EXPECT_EQ(rows[0], "║   a.txt        │");
  EXPECT_EQ(rows[1], "║   B.TXT        │");
  EXPECT_EQ(rows[2], "║   Grüße.txt    │");
  EXPECT_EQ(rows[3], "║   with blank.tx│");
  EXPECT_EQ(rows[4], "║   z☺←[2J.txt   │");
  // The list showed ü and ß, but the name returned has the bytes of the file system, so the file
  // can be opened with it.
  EXPECT_EQ(Dialog->GetFileName(), Dir + "/" + cp437);

  // A name with a control character is refused, even where it exists: a
  // newline in a stored name would break every later use of it by lines.
  std::string box;
  // End goes to ../, one Up to sub/ and another to the file with the control characters, the last
  // of the files.
  Keys({kb::Tab, kb::End, kb::Up, kb::Up, kb::Enter});
  T.Driver->PushAction([&] {
    for (int y = 0; y < 25; ++y) box += T.Driver->Row(y);
  });
  Keys({kb::Enter, kb::Esc});
  EXPECT_EQ(Run("*.txt"), cmCancel);
  EXPECT_NE(box.find("Invalid file name."), std::string::npos) << box;
}

TEST_F(FileDialogTest, TypeAheadFocusesTheFirstNameWithThoseLetters) {
  File("main.c", "");
  fs::create_directory(Tmp.Dir() / "mdir");
  struct Step {
    const char* typed;  // "\b" is Backspace
    const char* line;
  };
  // The letters add up to a search text that ignores case. "m" and "ma" find main.c, "mak" finds
  // Makefile. No name starts with "makx", so the "x" is dropped and the focus stays; that is why
  // one Backspace then leads to "ma" and main.c, not to "mak". Two more Backspaces empty the text,
  // and "md" finds the directory, whose line also shows the mask.
  const Step steps[] = {
      {"m", "main.c"},  {"a", "main.c"},  {"K", "Makefile"},    {"x", "Makefile"},
      {"\b", "main.c"}, {"\b", "main.c"}, {"\bmd", "mdir/*.*"}, {"\b\bW", "with blank.txt"},
  };
  // Sized before the loop, since the queued actions keep references to the elements; a vector that
  // grew could move them.
  std::vector<std::string> lines(std::size(steps));
  Keys({kb::Tab});
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    for (const char* p = steps[i].typed; *p != 0; ++p) {
      // Backspace has to go in as a key, the letters as text.
      if (*p == '\b')
        Keys({kb::Back});
      else
        T.Driver->PushText(std::string(1, *p));
    }
    CaptureLine(lines[i]);
  }
  Keys({kb::Esc});
  Run("*.*");
  for (std::size_t i = 0; i < std::size(steps); ++i)
    EXPECT_EQ(lines[i], steps[i].line) << "after step " << i;
}

TEST_F(FileDialogTest, MouseFocusesOpensAndScrolls) {
  std::string line;
  // Two rows below the first entry is c.doc, the third file.
  T.Driver->PushClick(kFirstItem.X, kFirstItem.Y + 2);
  CaptureLine(line);
  T.Driver->Push([] {
    TEvent e = TEvent::MouseAt(evMouseWheel, kFirstItem, 0);
    // One notch of the wheel moves the focus by one entry, from c.doc to Makefile.
    e.Mouse.Wheel = mwDown;
    return e;
  }());
  std::string afterWheel;
  CaptureLine(afterWheel);
  // A double click on a directory lists it.
  const TPoint sub{kFirstItem.X, kFirstItem.Y + 5};
  // The last argument makes this press a double click; the release is queued separately. Row 5
  // below the first entry is sub/, after the five files.
  T.Driver->Push(TEvent::MouseAt(evMouseDown, sub, mbLeftButton, true));
  T.Driver->PushMouse(evMouseUp, sub.X, sub.Y);
  // A double click on a file takes it.
  T.Driver->Push(TEvent::MouseAt(evMouseDown, kFirstItem, mbLeftButton, true));
  T.Driver->PushMouse(evMouseUp, kFirstItem.X, kFirstItem.Y);
  EXPECT_EQ(Run("*.*"), cmFileOpen);
  EXPECT_EQ(line, "c.doc");
  EXPECT_EQ(afterWheel, "Makefile");
  EXPECT_EQ(Dialog->GetFileName(), Dir + "/sub/x.txt");
}

// The bar below the list follows the focus; its arrows step one column.
TEST_F(FileDialogTest, TheScrollBarMovesTheFocusByColumns) {
  // Names n10.txt to n21.txt sort between Makefile and "with blank.txt" and fill more than one
  // column. Makefile has index 3, n10.txt 4, and so n15.txt has 9, the entry expected below.
  for (int i = 0; i < 12; ++i) File("n" + std::to_string(10 + i) + ".txt", "");
  std::string info;
  std::string line;
  // The bar's right arrow: dialog (33, 15), screen (48, 18).
  T.Driver->PushClick(kLeft + 33, kTop + 15);
  Capture(info, 17);
  CaptureLine(line);
  Keys({kb::Esc});
  Run("*.*");
  // Nine rows a column: the arrow moves the focus from the first entry to
  // the tenth, the first of the second column. The line, which has the
  // focus, keeps what the user typed there.
  EXPECT_EQ(Dialog->FileList->Focused, 9);
  EXPECT_EQ(info, "║ n15.txt         ");
  EXPECT_EQ(line, Dir + "/*.*");
}

TEST_F(FileDialogTest, AcceptedNamesGoIntoTheSharedHistory) {
  T.Driver->PushText("neu.txt");
  Keys({kb::Enter});
  // Asserted, because the rest of the test needs the name that this run records.
  ASSERT_EQ(Run("*.*"), cmFileOpen);

  std::string dropped;
  std::string line;
  // Down in the line opens the history list, and Enter takes its entry into the line.
  Keys({kb::Down});
  T.Driver->PushAction([&] { dropped = Tmp.Masked(T.Driver->Text(TRect(18, 6, 48, 7))); });
  Keys({kb::Enter});
  CaptureLine(line);
  Keys({kb::Esc});
  // Another title, the same history: the name accepted in the first dialog is offered in the
  // second.
  Run("*.*", "Zweiter Dialog");
  EXPECT_EQ(dropped, " /tmp/qz-XXXXXX/neu.txt       ");
  EXPECT_EQ(line, Dir + "/neu.txt");
  // Cancelled dialogs record nothing.
  EXPECT_EQ(T.App->History()->Entries(0).size(), 1u);
}

TEST_F(FileDialogTest, RunFileDialogGivesNothingOnCancel) {
  // The same key that gives cmCancel from ExecFileDialog() gives an empty optional here, so the
  // caller has no command to check.
  T.Driver->PushKey(kb::Esc);
  EXPECT_EQ(RunFileDialog(T.Desktop(), Dir + "/*.*", "Datei anzeigen", "Dateiname :"),
            std::nullopt);
  T.Driver->PushText("a.txt");
  T.Driver->PushKey(kb::Enter);
  EXPECT_EQ(RunFileDialog(T.Desktop(), Dir + "/*.*", "Datei anzeigen", "Dateiname :"),
            Dir + "/a.txt");
  // Neither the cancelled nor the accepted dialog may stay behind on the desktop.
  EXPECT_EQ(T.Desktop().SubViews().size(), 1u);
}

TEST(FileDialogSmallScreen, OpensAndClosesOnAnyScreenSize) {
  // All of these are smaller than the 49 x 19 dialog, down to a single cell. Tab and Down make the
  // list take the focus and move it even where hardly anything can be drawn.
  for (const TPoint size : {TPoint{1, 1}, TPoint{20, 6}, TPoint{40, 12}}) {
    TDesktopApp t(size.X, size.Y);
    t.Driver->PushKey(kb::Tab);
    t.Driver->PushKey(kb::Down);
    t.Driver->PushKey(kb::Esc);
    EXPECT_EQ(ExecFileDialog(t.Desktop(), "/*.*", "Klein", "~D~atei").Command, cmCancel);
  }
}

}  // namespace
