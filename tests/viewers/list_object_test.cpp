/*
 * Runs list objects in a host application with a scripted screen and compares what they show with
 * fixed texts, positions and colours. A test queues keys, typed text and actions first;
 * ExecuteObject then works through that queue, so an action sees the window or dialog that is open
 * at that point and copies values out for checks made afterwards. The queue must also hold the
 * input that closes what was opened, and ScriptEmpty shows that none was left over. The reader
 * test loads a script into a recording context instead, and the TextViewer tests build a viewer
 * directly, without a window.
 */
#include "viewers/list_object.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "framework/scroll_bar.h"
#include "platform/directory.h"
#include "script/loader.h"
#include "tests/support/host_app.h"
#include "tests/support/recording_load_context.h"
#include "tests/support/scratch_dir.h"
#include "viewers/register_viewers.h"
#include "viewers/text_view_window.h"
#include "viewers/text_viewer.h"

namespace {

// Screen rows: the desktop begins at row 1, so desktop row y shows on
// screen row y + 1.
class ListShowing : public ::testing::Test {
 protected:
  // googletest builds a new fixture for each test, so objects, queued input and files do not carry
  // over between tests. Within a test's loop they do.
  THostApp App;
  TScratchDir Dir;

  // Stores under number 1, the number that the tests execute. Tests that call this in a loop rely
  // on the newest object being the one that runs.
  TListObject* Make(const std::string& fileName, TRect bounds = TRect(0, 0, 80, 23)) {
    return App.Store(1, std::make_unique<TListObject>(App, bounds, fileName));
  }
  // Executes object 1; check runs while what it shows is open, then Esc.
  void Show(const std::function<void()>& check) {
    // The order matters: input queued before Show comes first, then check sees the result, and
    // only then Esc closes the window. What needs another key to close, such as a message box,
    // cannot use Show.
    App.Screen().PushAction(check);
    App.Screen().PushKey(kb::Esc);
    App.ExecuteObject(1);
  }
  // The viewer of the window on top of the desktop, or nullptr.
  TTextViewer* Viewer() {
    for (TView* v : App.Desktop->SubViews())
      if (auto* w = dynamic_cast<TTextViewWindow*>(v)) return w->Viewer;
    // Also the answer once the window has closed, so the viewer has to be looked up inside a
    // queued action, not after ExecuteObject.
    return nullptr;
  }
  // Without a viewer or a match this gives a default TTextMatch, so a failed search shows up as
  // wrong values in the checks instead of a crash.
  TTextMatch MatchShown() {
    TTextViewer* v = Viewer();
    return v != nullptr && v->HasMatch ? v->Match : TTextMatch{};
  }
  // The defaults leave out the frame of an 80-column window: columns 1 to 78, as the right edge of
  // a TRect is exclusive.
  std::string Row(int screenRow, int from = 1, int width = 78) {
    return App.Screen().Text(TRect(from, screenRow, from + width, screenRow + 1));
  }
};

TEST_F(ListShowing, EdgeCasesOfTheText) {
  // Longer than the widest extent expected below: the limit stays at 255 for a line of 300
  // characters.
  const std::string x300(300, 'x');
  struct Case {
    const char* name;
    std::string bytes;
    TPoint limit;
    std::vector<std::string> rows;  // the first rows of the interior, trimmed
  };
  // Literals such as "zwei\x1a" "drei" are split because a hex escape takes in every hex digit
  // that follows; unsplit, the "d" would become part of the escape.
  const Case cases[] = {
      {"empty file", "", {0, 0}, {"", ""}},
      {"lengths 10, 80, 0",
       std::string(10, 'a') + "\r\n" + std::string(80, 'b') + "\r\n\r\n",
       {80, 3},
       {std::string(10, 'a'), std::string(78, 'b'), "", ""}},
      {"300 characters", x300 + "\r\nnext\r\n", {255, 2}, {std::string(78, 'x'), "next"}},
      {"LF only", "eins\nzwei\n", {4, 2}, {"eins", "zwei"}},
      {"CR only", "eins\rzwei\r", {4, 2}, {"eins", "zwei"}},
      {"Ctrl-Z",
       "eins\r\nzwei\x1a"
       "drei\r\n",
       {4, 2},
       {"eins", "zwei", ""}},
      {"tab and escape", "a\tb\x1b[2J\r\n", {7, 1}, {"a○b←[2J"}},
      {"code page 437",
       "gr\x94\xe1"
       "e\r\n",
       {5, 1},
       {"größe"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Make(Dir.Write("t.txt", c.bytes));
    // No expected value is -1, so the checks below fail if the action never runs or returns early.
    TPoint limit{-1, -1};
    int vMax = -1;
    int hMax = -1;
    std::vector<std::string> rows;
    Show([&] {
      const TTextViewer* v = Viewer();
      if (v == nullptr || v->VScrollBar == nullptr || v->HScrollBar == nullptr) {
        ADD_FAILURE() << "no viewer";
        return;
      }
      limit = v->Limit;
      vMax = v->VScrollBar->Max;
      hMax = v->HScrollBar->Max;
      for (std::size_t i = 0; i < c.rows.size(); ++i) {
        // Screen row 1 holds the window's top frame, so the first line of text is on row 2.
        std::string row = Row(2 + static_cast<int>(i));
        // For a row of blanks find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
        // row is erased and compares equal to "".
        row.erase(row.find_last_not_of(' ') + 1);
        rows.push_back(row);
      }
    });
    EXPECT_EQ(limit, c.limit);
    // The frame takes one cell on each side of the 80 by 23 window, leaving 21 rows and 78
    // columns. A limit of 80 columns gives hMax 2, one of 255 gives 177, and a text that fits
    // gives 0.
    EXPECT_EQ(vMax, std::max(0, c.limit.Y - 21));
    EXPECT_EQ(hMax, std::max(0, c.limit.X - 78));
    EXPECT_EQ(rows, c.rows);
  }
}

TEST_F(ListShowing, WithoutSizeTheWindowCoversTheDesktopWithTheNameAsTitle) {
  const std::string file = Dir.Write("liesmich.txt", "Hallo\r\n");
  Make(file);
  TRect bounds;
  std::string top;
  Show([&] {
    for (TView* v : App.Desktop->SubViews())
      if (dynamic_cast<TTextViewWindow*>(v) != nullptr) bounds = v->GetBounds();
    top = App.Screen().Row(1);
  });
  EXPECT_EQ(bounds, TRect(0, 0, 80, 23));
  EXPECT_NE(top.find(" " + file + " "), std::string::npos) << top;
  // rfind with position 0 can match only at the start, so this checks that the row begins with the
  // corner and the close icon.
  EXPECT_EQ(top.rfind("╔═[■]═", 0), 0u) << top;
}

TEST_F(ListShowing, AFileThatCannotBeOpenedShowsTheMessageAndNoWindow) {
  const std::string dir = Dir.Dir().string();
  const std::string fifo = dir + "/fifo";
  // Opening a fifo for reading normally waits for a writer, and none exists here, so a viewer that
  // simply opened it would hang the test.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const struct {
    std::string name;
    const char* shown;
  } cases[] = {
      {dir + "/100%.txt", "║  Kann Datei /tmp/qz-XXXXXX/100%.txt nicht öffnen.  ║"},
      {dir, "║  Kann Datei /tmp/qz-XXXXXX nicht öffnen.  ║"},
      {fifo, "║  Kann Datei /tmp/qz-XXXXXX/fifo nicht öffnen.  ║"},
      {"/dev/zero", "║  Kann Datei /dev/zero nicht öffnen.  ║"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Make(c.name);
    std::string screen;
    // Starts as true so that the check fails if the action never runs.
    bool window = true;
    App.Screen().PushAction([&] {
      // Masked puts a fixed text in place of the scratch directory's changing name, so that the
      // expected messages can be literals.
      screen = Dir.Masked(App.ScreenText());
      window = Viewer() != nullptr;
    });
    App.Screen().PushKey(kb::Enter);  // confirms the message
    App.ExecuteObject(1);
    EXPECT_FALSE(window);
    // The box fits its width to the message; the name shows as written.
    EXPECT_NE(screen.find(c.shown), std::string::npos) << screen;
    EXPECT_TRUE(App.Screen().ScriptEmpty());
  }
}

// Without FILE every execution asks anew in the file dialog; cancelling
// shows nothing.
TEST_F(ListShowing, WithoutFileTheUserPicksTheFileEachTime) {
  Dir.Write("hallo.txt", "Hallo Welt\r\n");
  const std::string outside = CurrentDirectory();
  // The dialog gets a bare file name below, which is found only if the scratch directory is the
  // current one.
  ASSERT_EQ(ChangeDirectory(Dir.Dir().string()), 0);
  Make("");
  std::string dialog;
  std::string shown;
  App.Screen().PushAction([&] { dialog = App.ScreenText(); });
  App.Screen().PushText("hallo.txt");
  App.Screen().PushKey(kb::Enter);
  App.Screen().PushAction([&] { shown = App.ScreenText(); });
  App.Screen().PushKey(kb::Esc);
  App.ExecuteObject(1);
  std::string again;
  App.Screen().PushAction([&] { again = App.ScreenText(); });
  // This Esc cancels the dialog of the second execution; nothing else is queued, so a window
  // opening here would have no input to close it.
  App.Screen().PushKey(kb::Esc);
  App.ExecuteObject(1);
  // The current directory belongs to the whole process, so it is put back before the checks and
  // before Dir goes away.
  ChangeDirectory(outside);
  EXPECT_NE(dialog.find("Datei anzeigen"), std::string::npos) << dialog;
  EXPECT_NE(dialog.find("Dateiname :"), std::string::npos) << dialog;
  EXPECT_NE(shown.find("Hallo Welt"), std::string::npos) << shown;
  EXPECT_NE(shown.find("/hallo.txt "), std::string::npos) << shown;  // the full name as title
  EXPECT_NE(again.find("Datei anzeigen"), std::string::npos) << again;
  EXPECT_EQ(Viewer(), nullptr);
  EXPECT_TRUE(App.Screen().ScriptEmpty());
}

TEST_F(ListShowing, KeysAndWheelScrollAndEscCloses) {
  std::string text;
  for (int i = 1; i <= 100; ++i) text += "Zeile " + std::to_string(i) + "\r\n";
  Make(Dir.Write("t.txt", text), TRect(10, 2, 50, 12));  // 8 rows inside
  std::vector<std::string> firstRows;
  auto note = [&] {
    // The window starts at desktop row 2, so its frame is on screen row 3 and its first line of
    // text on row 4, between the frame columns 10 and 49.
    std::string row = App.Screen().Text(TRect(11, 4, 49, 5));
    firstRows.push_back(row.substr(0, row.find_last_not_of(' ') + 1));
  };
  for (uint16_t key : {kb::Down, kb::PgDn, kb::CtrlPgDn, kb::PgUp, kb::CtrlPgUp}) {
    App.Screen().PushKey(key);
    App.Screen().PushAction(note);
  }
  App.Screen().Push(TEvent{[] {
    TEvent e;
    e.What = evMouseWheel;
    e.Mouse.Where = TPoint{20, 6};
    e.Mouse.Wheel = mwDown;
    return e;
  }()});
  App.Screen().PushAction(note);
  App.Screen().PushKey(kb::Esc);
  App.ExecuteObject(1);
  EXPECT_EQ(firstRows, (std::vector<std::string>{"Zeile 2", "Zeile 9", "Zeile 93", "Zeile 86",
                                                 "Zeile 1", "Zeile 2"}));
  EXPECT_EQ(Viewer(), nullptr);  // closed
}

TEST_F(ListShowing, CloseIconEndsTheWindow) {
  Make(Dir.Write("t.txt", "x\r\n"), TRect(10, 2, 50, 12));
  // The window's corner is at column 10, and the icon's square is the fourth character of "╔═[■]",
  // hence column 13.
  App.Screen().PushClick(13, 3);  // desktop (13, 2)
  App.ExecuteObject(1);
  EXPECT_TRUE(App.Screen().ScriptEmpty());
}

TEST_F(ListShowing, SearchMarksTheNextMatchAndSaysWhenThereIsNone) {
  std::string text;
  for (int i = 1; i <= 60; ++i) text += (i == 40 || i == 50 ? "hier ist ÄRGER\r\n" : "leer\r\n");
  Make(Dir.Write("t.txt", text), TRect(0, 0, 40, 12));  // 10 rows inside
  TTextMatch first;
  TTextMatch second;
  TTextMatch third;
  int top = -1;
  std::string message;
  App.Screen().PushKey(kb::F7);
  App.Screen().PushAction([&] { message = App.ScreenText(); });
  // Typed in lower case while the text has "ÄRGER", so the match also depends on the umlaut being
  // compared regardless of case.
  App.Screen().PushText("ärger");
  App.Screen().PushKey(kb::Enter);
  App.Screen().PushAction([&] {
    first = MatchShown();
    const TTextViewer* v = Viewer();
    if (v == nullptr) return;
    top = v->Delta.Y;
    // The match "ÄRGER" is marked in a colour of its own.
    const int y = 2 + 39 - top;
    const int x = 1 + 9 - v->Delta.X;
    EXPECT_EQ(App.Screen().Text(TRect(x, y, x + 5, y + 1)), "ÄRGER");
    EXPECT_EQ(App.Screen().AttrAt(x, y), v->MapColor(3));
    EXPECT_EQ(App.Screen().AttrAt(x + 4, y), v->MapColor(3));
    EXPECT_EQ(App.Screen().AttrAt(x - 1, y), v->MapColor(1));
    EXPECT_EQ(App.Screen().AttrAt(x + 5, y), v->MapColor(1));
    EXPECT_NE(v->MapColor(1), v->MapColor(3));
  });
  // Searches on with the last text and opens no dialog, so no text or Enter is queued for it.
  App.Screen().PushKey(kb::ShiftF7);
  App.Screen().PushAction([&] { second = MatchShown(); });
  App.Screen().PushKey(kb::ShiftF7);  // round to the first one again
  App.Screen().PushAction([&] { third = MatchShown(); });
  App.Screen().PushKey(kb::F7);
  App.Screen().PushText("fehlt");
  App.Screen().PushKey(kb::Enter);
  App.Screen().PushAction([&] {
    const std::string screen = App.ScreenText();
    EXPECT_NE(screen.find("nicht gefunden"), std::string::npos) << screen;
  });
  // Confirms the message; the Esc after it closes the window.
  App.Screen().PushKey(kb::Enter);
  App.Screen().PushKey(kb::Esc);
  App.ExecuteObject(1);
  EXPECT_NE(message.find("Suchen"), std::string::npos);
  EXPECT_NE(message.find("Suchtext :"), std::string::npos);
  // Lines count from 0, so the 40th line is 39. "hier ist " takes columns 0 to 8, which puts the
  // match at column 9.
  EXPECT_EQ(first.Line, 39u);
  EXPECT_EQ(first.Column, 9);
  EXPECT_EQ(first.Length, 5);
  EXPECT_LE(top, 39);
  // With 10 rows inside, lines top to top + 9 are visible; both checks together say that the
  // search scrolled the match into view.
  EXPECT_GT(top + 10, 39);
  EXPECT_EQ(second.Line, 49u);
  EXPECT_EQ(third.Line, 39u);
}

TEST(ListReader, ReadsNrSizeFileAndCodePage) {
  TScratchDir dir;
  // Object 3 sets every key tested here; object 4 has only its number and so shows the defaults.
  const std::string script = dir.Write("s.qz",
                                       "OBJECT=LIST\nNR=3\nSIZE=5,2,60,20\nFILE=\"Daten/a b.txt\"\n"
                                       "CODEPAGE=850\nFOLLOW=ON\nEND\n"
                                       "OBJECT=LIST\nNR=4\nEND\n");
  TRecordingLoadContext ctx;
  TSectionTable table = StandardSectionTable();
  // Must come before LoadScript, which reads the sections by this table.
  RegisterViewerReaders(table);
  ASSERT_EQ(LoadScript(script, table, ctx), 0);
  const auto* a = ctx.Get<TListObject>(3);
  const auto* b = ctx.Get<TListObject>(4);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  // SIZE gives two corners, not a corner with width and height.
  EXPECT_EQ(a->Bounds, TRect(5, 2, 60, 20));
  EXPECT_EQ(a->FileName, "Daten/a b.txt");
  EXPECT_EQ(a->CodePage, 850);
  EXPECT_EQ(b->Bounds, TRect(0, 0, 80, 23));
  EXPECT_EQ(b->FileName, "");
  EXPECT_EQ(b->CodePage, 437);
  EXPECT_TRUE(a->Follow);
  EXPECT_FALSE(b->Follow);
  EXPECT_FALSE(a->GetState(sfVisible));
}

TEST(TextViewer, ABudgetTooSmallForTheFileSaysHowManyLinesAreShown) {
  THostApp app;
  TScratchDir dir;
  std::string text;
  // 2000 lines of 7 bytes are 14000 bytes, far below the 64 KiB that would force an earlier
  // checkpoint, so the line count alone sets them: ten checkpoints hold 640 lines.
  for (int i = 0; i < 2000; ++i) text += "zeile\r\n";
  const std::string file = dir.Write("gross.txt", text);
  std::string screen;
  app.Screen().PushAction([&] { screen = app.ScreenText(); });
  app.Screen().PushKey(kb::Enter);
  // Room for ten checkpoints of the index.
  TTextViewer viewer(TRect(0, 0, 20, 5), nullptr, nullptr, file, 437,
                     10 * TLineIndex::kBytesPerEntry);
  // Shows the message box and waits in it, which is why the action and Enter are queued
  // beforehand.
  viewer.ReportOpening(app);
  EXPECT_TRUE(viewer.FileOpened);
  EXPECT_EQ(viewer.Lines->Count(), 10 * TLineIndex::kLinesPerCheckpoint);
  EXPECT_NE(screen.find("nur die ersten"), std::string::npos) << screen;
  EXPECT_EQ(OnlyFirstLinesText(1234567),
            "Die Datei ist zu groß für den Speicher. Es werden nur die ersten 1.234.567 Zeilen "
            "angezeigt.");
  EXPECT_EQ(OnlyFirstLinesText(1),
            "Die Datei ist zu groß für den Speicher. Es wird nur die erste Zeile angezeigt.");
}

TEST(TextViewer, ACodePageReadsLinesThatAreNotUtf8) {
  THostApp app;
  TScratchDir dir;
  // The byte \xd5 followed by CR is not valid UTF-8, while the second line is. One file thus shows
  // that the choice is made line by line.
  const std::string file = dir.Write("cp850.txt", "\xd5\r\nä\r\n");
  TTextViewer cp850(TRect(0, 0, 20, 5), nullptr, nullptr, file, 850);
  TTextViewer cp437(TRect(0, 0, 20, 5), nullptr, nullptr, file, 437);
  EXPECT_EQ(cp850.LineChars(0), U"ı");
  EXPECT_EQ(cp437.LineChars(0), U"╒");
  EXPECT_EQ(cp850.LineChars(1), U"ä");  // UTF-8 stays UTF-8
}

}  // namespace

namespace {

TEST_F(ListShowing, TinyAndOversizedWindowsShowWithoutHarm) {
  const std::string file = Dir.Write("t.txt", "eins\r\nzwei\r\n");
  // Smaller than a frame, empty, reaching past the screen on all sides, and close to the lower
  // right corner.
  for (const TRect& bounds : {TRect(0, 0, 1, 1), TRect(5, 5, 8, 7), TRect(0, 0, 0, 0),
                              TRect(-20, -5, 200, 90), TRect(70, 20, 79, 22)}) {
    SCOPED_TRACE(testing::Message() << bounds.A.X << "," << bounds.A.Y << "," << bounds.B.X);
    Make(file, bounds);
    for (uint16_t key : {kb::CtrlPgDn, kb::End, kb::Down, kb::CtrlF5, kb::Left, kb::Enter})
      App.Screen().PushKey(key);
    App.Screen().Resize(1, 1);
    App.Screen().PushKey(kb::Down);
    App.Screen().Resize(80, 25);
    // Queued after the keys above, so the check sees the window once it has been through them.
    Show([&] { EXPECT_NE(Viewer(), nullptr); });
    EXPECT_TRUE(App.Screen().ScriptEmpty());
  }
}

}  // namespace
