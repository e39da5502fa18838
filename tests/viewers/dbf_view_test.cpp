/*
 * Checks the table view from its dialog up to the script that defines it. The DbfViewDialog tests
 * construct the dialog directly and look at its bounds, lines and scroll bars. The DbfViewRun
 * tests store a TDbfViewObject in a host application and execute it against a headless screen.
 * Since ExecuteObject returns only when the view has ended, keys and checks are queued beforehand
 * and run in that order while the dialog is up. The reader test loads a script and compares the
 * resulting objects with its keys.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/dialog.h"
#include "framework/scroll_bar.h"
#include "script/loader.h"
#include "tests/support/host_app.h"
#include "tests/support/recording_load_context.h"
#include "tests/support/scratch_dir.h"
#include "tests/viewers/dbf_builder.h"
#include "tests/viewers/dbf_memo_builder.h"
#include "viewers/dbf_view_dialog.h"
#include "viewers/dbf_view_object.h"
#include "viewers/register_viewers.h"

namespace {

// A memory budget of 2 to the power of 40 bytes, far above what these small tables need, so that
// loading is not cut short.
constexpr std::size_t kNoLimit = std::size_t{1} << 40;

std::string Kunden(const TScratchDir& dir) {
  TDbfBuilder b;
  // Driver byte 0x01 selects code page 437, in which byte 0x81 of the third name is ü.
  b.Driver = 0x01;
  b.Field("NAME", 20).Field("ORT", 15);
  b.Row({"Meier", "Berlin"}).Row({"Schulz", "Hamburg"}).Row({"M\x81ller", "Hamburg"});
  return dir.Write("kunden.dbf", b.Bytes());
}

// The expected rectangles for a dialog of W by H cells. Right and bottom edges are exclusive: a
// bar from column 76 to 77 is one column wide.
struct TLayoutCase {
  int W, H;
  TRect List, VBar, HBar, Button;
};

TEST(DbfViewDialog, LayoutToTheCell) {
  // The list runs from column 3 to W - 4 and from row 2 to H - 5, with the bars on those two
  // edges. The button is 15 wide, starts at row H - 3 and is centred rounding down: (80 - 15) / 2
  // = 32, (60 - 15) / 2 = 22, (24 - 15) / 2 = 4.
  const TLayoutCase cases[] = {
      {80, 23, TRect(3, 2, 76, 18), TRect(76, 2, 77, 18), TRect(3, 18, 76, 19),
       TRect(32, 20, 47, 22)},
      {60, 20, TRect(3, 2, 56, 15), TRect(56, 2, 57, 15), TRect(3, 15, 56, 16),
       TRect(22, 17, 37, 19)},
      {24, 12, TRect(3, 2, 20, 7), TRect(20, 2, 21, 7), TRect(3, 7, 20, 8), TRect(4, 9, 19, 11)},
  };
  TScratchDir dir;
  const std::string table = Kunden(dir);
  for (const TLayoutCase& c : cases) {
    TDbfViewDialog d(TRect(0, 0, c.W, c.H), table, R"("NAME":20,"ORT":15)", "", {}, kNoLimit);
    EXPECT_EQ(d.List->GetBounds(), c.List) << c.W;
    ASSERT_NE(d.List->VScrollBar, nullptr);
    ASSERT_NE(d.List->HScrollBar, nullptr);
    EXPECT_EQ(d.List->VScrollBar->GetBounds(), c.VBar) << c.W;
    EXPECT_TRUE(d.List->VScrollBar->Vertical());
    EXPECT_EQ(d.List->HScrollBar->GetBounds(), c.HBar) << c.W;
    EXPECT_FALSE(d.List->HScrollBar->Vertical());
    TButton* back = FindButton(d, "~Z~urück");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetBounds(), c.Button) << c.W;
    EXPECT_EQ(back->Command, cmCancel);
    EXPECT_EQ(d.Current, d.List);
    EXPECT_EQ(d.Title, table);
  }
  // At 5 by 4 the right edge, 5 - 4 = 1, would lie left of column 3. Such bounds have to come out
  // empty, not inverted.
  TDbfViewDialog tiny(TRect(0, 0, 5, 4), table, "", "", {.Header = true}, kNoLimit);
  EXPECT_TRUE(tiny.List->GetBounds().Empty());
  EXPECT_TRUE(tiny.Header->GetBounds().Empty());
}

// The title row takes the list's first row; the bars and the button stay.
TEST(DbfViewDialog, TitleRowSitsAboveTheList) {
  TScratchDir dir;
  TDbfViewDialog d(TRect(0, 0, 60, 20), Kunden(dir), R"("NAME":20,"ORT":15)", "", {.Header = true},
                   kNoLimit);
  ASSERT_NE(d.Header, nullptr);
  EXPECT_EQ(d.Header->GetBounds(), TRect(3, 2, 56, 3));
  EXPECT_EQ(d.List->GetBounds(), TRect(3, 3, 56, 15));
  EXPECT_EQ(d.List->VScrollBar->GetBounds(), TRect(56, 3, 57, 15));
  EXPECT_EQ(d.List->HScrollBar->GetBounds(), TRect(3, 15, 56, 16));
  TDbfViewDialog plain(TRect(0, 0, 60, 20), Kunden(dir), R"("NAME":20)", "", {}, kNoLimit);
  EXPECT_EQ(plain.Header, nullptr);
}

// With MEMO the column holds the memo's text, cut to its width; a memo that
// cannot be read says so and the view opens all the same. Sorting and
// conditions see the texts.
TEST(DbfViewDialog, MemoTexts) {
  TScratchDir dir;
  TDbfMemoBuilder memo{TDbfMemoKind::Fox, 64, {}};
  memo.Text("Zahlt p\x81nktlich").Text("Anruf\r\nvormittags");
  dir.Write("notizen.fpt", memo.Bytes());
  TDbfBuilder b;
  b.Version = 0xF5;
  b.Driver = 0x01;
  b.Field("NAME", 6).Field("NOTIZ", 10, 'M');
  // Block 999 lies behind the end of the memo file, which makes the memo of Kraus the unreadable
  // one.
  b.Row({"Meier", "         1"}).Row({"Abel", "         2"}).Row({"Kraus", "       999"});
  const std::string table = dir.Write("notizen.dbf", b.Bytes());
  TDbfViewDialog d(TRect(0, 0, 60, 20), table, R"("NOTIZ":13)", "",
                   {.Order = TDbfOrder::Bytes, .Memo = true}, kNoLimit);
  ASSERT_TRUE(d.Opened());
  // A broken memo shows in its own cell only; it does not raise a notice for the view.
  EXPECT_EQ(d.Notice(), "");
  ASSERT_EQ(d.Lines.Count(), 3u);
  // In byte order the parenthesis comes before the letters, then A before Z. The message is
  // exactly 13 characters long and so fits the column uncut.
  EXPECT_EQ(d.Lines.At(0), "(Memo defekt)");
  // The line break counts as two characters: 5 + 2 + 6 = 13. In the next line ü counts as one,
  // though it takes two bytes in UTF-8.
  EXPECT_EQ(d.Lines.At(1), "Anruf\r\nvormit");
  EXPECT_EQ(d.Lines.At(2), "Zahlt pünktli");
  // The condition searches the whole memo, not what a column would show: the word it looks for
  // would be cut at 13 characters, and NOTIZ is not even among the columns here.
  TDbfViewDialog cond(TRect(0, 0, 60, 20), table, R"("NAME":6)", R"("NOTIZ"$"vormittags")",
                      {.Memo = true}, kNoLimit);
  ASSERT_EQ(cond.Lines.Count(), 1u);
  EXPECT_EQ(cond.Lines.At(0), "Abel  ");
}

TEST(DbfViewDialog, HorizontalKeysStayInTheRange) {
  TScratchDir dir;
  TDbfViewDialog d(TRect(0, 0, 60, 20), Kunden(dir), R"("NAME":20,"ORT":15)", "", {}, kNoLimit);
  TScrollBar& bar = *d.List->HScrollBar;
  EXPECT_EQ(bar.Min, 0);
  EXPECT_EQ(bar.Max, 44);
  EXPECT_EQ(bar.PgStep, 10);
  EXPECT_EQ(bar.ArStep, 1);
  const struct {
    uint16_t key;
    int value;
  } steps[] = {{kb::Right, 1},      {kb::CtrlRight, 11}, {kb::CtrlRight, 21}, {kb::CtrlRight, 31},
               {kb::CtrlRight, 41}, {kb::CtrlRight, 44}, {kb::Right, 44},     {kb::Left, 43},
               {kb::CtrlLeft, 33},  {kb::CtrlLeft, 23},  {kb::CtrlLeft, 13},  {kb::CtrlLeft, 3},
               {kb::CtrlLeft, 0},   {kb::Left, 0}};
  for (const auto& s : steps) {
    TEvent e = TEvent::Key(s.key);
    d.List->HandleEvent(e);
    // The list uses up the key even when the bar is already at its end and the value stays the
    // same.
    EXPECT_EQ(e.What, evNothing);
    EXPECT_EQ(bar.Value, s.value);
  }
  EXPECT_EQ(d.List->Focused, 0);
  TEvent down = TEvent::Key(kb::Down);
  d.List->HandleEvent(down);
  EXPECT_EQ(d.List->Focused, 1);
  EXPECT_EQ(bar.Value, 0);
}

// Members are built in the order they are declared, so Dir has to stand before Table, whose
// initializer writes into it.
class DbfViewRun : public ::testing::Test {
 protected:
  THostApp App;
  TScratchDir Dir;
  std::string Table = Kunden(Dir);

  // Stores the view as object 1, the number the tests pass to ExecuteObject. The application takes
  // the object over; the returned pointer only serves to change or inspect it.
  TDbfViewObject* Store(const std::string& file, const std::string& field,
                        const std::string& cond = "", const TDbfViewOptions& options = {}) {
    return App.Store(
        1, std::make_unique<TDbfViewObject>(App, TRect(0, 0, 60, 20), file, field, cond, options));
  }
  // The view's dialog on the desktop, or nullptr.
  TDbfViewDialog* View() {
    for (TView* v : App.Desktop->SubViews())
      if (auto* d = dynamic_cast<TDbfViewDialog*>(v)) return d;
    return nullptr;
  }
};

// The 60 x 20 view sits at the desktop's origin, one screen row below the
// menu bar: its list starts on screen row 3, its text in column 4.
TEST_F(DbfViewRun, ShowsTheLinesAndScrollsThemSideways) {
  // Meier lives in Berlin and drops out. A line is 8 + 3 + 7 = 18 characters wide, the 3 being the
  // separator with its blanks, which is the width of the rectangles read below.
  Store(Table, R"("NAME":8,"ORT":7)", R"("ORT"="Hamburg")", {.Order = TDbfOrder::Bytes});
  THeadlessDriver& d = App.Screen();
  d.PushAction([&] {
    ASSERT_NE(View(), nullptr);
    EXPECT_EQ(d.Text(TRect(4, 3, 22, 4)), "Müller   │ Hamburg");
    EXPECT_EQ(d.Text(TRect(4, 4, 22, 5)), "Schulz   │ Hamburg");
    EXPECT_EQ(d.Text(TRect(4, 5, 22, 6)), std::string(18, ' '));
    EXPECT_NE(d.Row(1).find(Table), std::string::npos);  // the title
    EXPECT_NE(d.Row(18).find("Zurück"), std::string::npos);
  });
  d.PushKey(kb::CtrlRight);
  // Ten characters to the right, 8 + 3 - 10 = 1 blank is left in front of the second column.
  d.PushAction([&] { EXPECT_EQ(d.Text(TRect(4, 3, 12, 4)), " Hamburg"); });
  d.PushKey(kb::Esc);
  App.ExecuteObject(1);
  EXPECT_EQ(View(), nullptr);
}

// The titles stay above their columns when the list moves sideways and
// down; a name written in another case shows as the table has it.
TEST_F(DbfViewRun, TitleRowScrollsSidewaysOnly) {
  // The cells under NAME stay blank because the lookup of values minds letter case, although the
  // title takes the table's spelling. PLZ is not in the table at all: its title shows as written,
  // above empty cells.
  Store(Table, R"("name":8,"ORT":7,"PLZ":5)", "", {.Header = true});
  THeadlessDriver& d = App.Screen();
  uint8_t titleAttr = 0;
  d.PushAction([&] {
    EXPECT_EQ(d.Text(TRect(4, 3, 30, 4)), "NAME     │ ORT     │ PLZ  ");
    EXPECT_EQ(d.Text(TRect(4, 4, 30, 5)), "         │ Berlin  │      ");
    titleAttr = d.AttrAt(4, 3);
    EXPECT_EQ(titleAttr, d.AttrAt(30, 1));  // the frame's title, right of its text
  });
  d.PushKey(kb::CtrlRight);
  // The few lines fit into the list, so PgDn leaves Berlin at the top; the point is that the
  // titles do not move with it.
  d.PushKey(kb::PgDn);
  d.PushAction([&] {
    EXPECT_EQ(d.Text(TRect(4, 3, 20, 4)), " ORT     │ PLZ  ");
    EXPECT_EQ(d.Text(TRect(4, 4, 20, 5)), " Berlin  │      ");
  });
  d.PushKey(kb::Esc);
  App.ExecuteObject(1);
  // Still 0 if the queued action never ran, in which case the checks inside it would have been
  // skipped unnoticed.
  EXPECT_NE(titleAttr, 0);
}

TEST_F(DbfViewRun, EnterAndTheButtonEndTheView) {
  Store(Table, R"("NAME":8)");
  // Alt+Z is the hot key of the button. The same stored object runs three times, so each way of
  // closing must also leave it fit for another execution.
  for (const uint16_t key : {kb::Enter, kb::Esc, kb::AltCode('Z')}) {
    bool shown = false;
    // Taken while the dialog is up, since there is no view left to ask once ExecuteObject has
    // returned.
    App.Screen().PushAction([&] { shown = View() != nullptr && View()->GetState(sfModal); });
    App.Screen().PushKey(key);
    App.ExecuteObject(1);
    EXPECT_TRUE(shown) << key;
    EXPECT_EQ(View(), nullptr) << key;
  }
}

// The texts as written stay: each execution expands them anew.
TEST_F(DbfViewRun, VariablesAreExpandedAtEachExecution) {
  auto* object = Store(Table, R"("NAME":%%2)", R"("ORT"="%%1")");
  std::size_t lines = 0;
  std::string first;
  const auto run = [&] {
    App.Screen().PushAction([&] {
      const TDbfViewDialog* view = View();
      lines = view != nullptr ? view->Lines.Count() : 0;
      // Copied into a string that outlives the view, whose lines are gone when the check is made.
      first = lines > 0 ? std::string(view->Lines.At(0)) : "";
    });
    App.Screen().PushKey(kb::Esc);
    App.ExecuteObject(1);
  };
  App.Variables.Set(1, "Hamburg");
  App.Variables.Set(2, "6");
  run();
  EXPECT_EQ(lines, 2u);
  // Without a sort order the lines keep the order of the table, so Schulz stands before Müller.
  EXPECT_EQ(first, "Schulz");
  App.Variables.Set(1, "Berlin");
  App.Variables.Set(2, "3");
  run();
  EXPECT_EQ(lines, 1u);
  EXPECT_EQ(first, "Mei");
  // Had the expansion been written back, the second run would have shown Hamburg in 6 characters
  // again instead of Berlin in 3.
  EXPECT_EQ(object->FieldList, R"("NAME":%%2)");
  EXPECT_EQ(object->CondList, R"("ORT"="%%1")");
}

TEST_F(DbfViewRun, TableThatCannotBeOpenedIsReported) {
  const std::string missing = (Dir.Dir() / "fehlt").string();
  Store(missing, R"("NAME":8)");
  std::string shown;
  // Starts as true so that the test fails if the queued action does not run.
  bool viewShown = true;
  App.Screen().PushAction([&] {
    shown = App.ScreenText();
    viewShown = View() != nullptr;
  });
  App.Screen().PushKey(kb::Enter);
  App.ExecuteObject(1);
  EXPECT_FALSE(viewShown);
  EXPECT_NE(shown.find("Kann Datei"), std::string::npos) << shown;
  EXPECT_NE(shown.find("nicht öffnen."), std::string::npos) << shown;
  EXPECT_EQ(View(), nullptr);
}

TEST_F(DbfViewRun, IncompleteViewIsToldBeforeItShows) {
  auto* object = Store(Table, R"("NAME":8)");
  // 1000 bytes are too few even for three short lines, which forces the notice about an incomplete
  // view.
  object->MemoryBudget = 1000;
  std::string box;
  bool viewAfter = false;
  App.Screen().PushAction([&] { box = App.ScreenText(); });
  // The first Enter closes the message box; only then does the view open, and the next action can
  // find it.
  App.Screen().PushKey(kb::Enter);
  App.Screen().PushAction([&] { viewAfter = View() != nullptr; });
  App.Screen().PushKey(kb::Esc);
  App.ExecuteObject(1);
  EXPECT_NE(box.find("unvollständig"), std::string::npos) << box;
  EXPECT_TRUE(viewAfter);
}

// Esc during the load stops it: the view opens with the lines read so far
// and says so first.
TEST_F(DbfViewRun, EscDuringTheLoadShowsWhatWasRead) {
  TDbfBuilder b;
  b.Field("N", 8);
  // More than twice the 4096 records after which the load stops, so a load that ignored the key
  // would give 10000 lines and fail the last check.
  for (int i = 0; i < 10000; ++i) b.Row({std::to_string(i)});
  Store(Dir.Write("gross.dbf", b.Bytes()), R"("N":8)");
  THeadlessDriver& d = App.Screen();
  // Delivers the key while the load is working. Queued with PushKey, it would wait its turn behind
  // the actions for the message box.
  d.PushDuringWork(TEvent::Key(kb::Esc));
  std::string box;
  std::size_t lines = 0;
  d.PushAction([&] { box = App.ScreenText(); });
  d.PushKey(kb::Enter);
  d.PushAction([&] { lines = View() != nullptr ? View()->Lines.Count() : 0; });
  d.PushKey(kb::Esc);
  App.ExecuteObject(1);
  EXPECT_NE(box.find("Abgebrochen: nur die ersten 4.096"), std::string::npos) << box;
  EXPECT_EQ(lines, 4096u);
}

TEST_F(DbfViewRun, RecordsTheFileLacksAreToldBeforeTheViewShows) {
  TDbfBuilder b;
  b.Field("NAME", 8).Row({"Meier"}).Row({"Abel"});
  // The header names 5 records where the file holds 2. The view shows those 2, after a box that
  // has to be closed with Enter.
  b.Announced = 5;
  const std::string table = Dir.Write("kurz.dbf", b.Bytes());
  Store(table, R"("NAME":8)");
  std::string box;
  std::size_t lines = 0;
  App.Screen().PushAction([&] { box = App.ScreenText(); });
  App.Screen().PushKey(kb::Enter);
  App.Screen().PushAction([&] { lines = View() != nullptr ? View()->Lines.Count() : 0; });
  App.Screen().PushKey(kb::Esc);
  App.ExecuteObject(1);
  EXPECT_NE(box.find("nennt 5 Sätze, die Datei enthält"), std::string::npos) << box;
  EXPECT_EQ(lines, 2u);
}

TEST_F(DbfViewRun, WithoutFileTheUserPicksOneEachTime) {
  Store("", R"("NAME":8)");
  std::string title;
  App.Screen().PushAction([&] {
    // With no file name set, the topmost dialog is the one for choosing a file, so its title tells
    // which dialog came up.
    auto* top = dynamic_cast<TDialog*>(App.Desktop->Current);
    title = top != nullptr ? top->Title : "";
  });
  App.Screen().PushKey(kb::Esc);
  App.ExecuteObject(1);
  EXPECT_EQ(title, "Datei anzeigen");
  EXPECT_EQ(View(), nullptr);

  // A name typed into the dialog's line shows that table.
  std::size_t lines = 0;
  // This is a second execution of the same object: leaving the first dialog with Esc did not
  // settle the file, so it asks again and takes the typed path.
  App.Screen().PushText(Table);
  App.Screen().PushKey(kb::Enter);
  App.Screen().PushAction([&] {
    const TDbfViewDialog* view = View();
    lines = view != nullptr ? view->Lines.Count() : 0;
  });
  App.Screen().PushKey(kb::Esc);
  App.ExecuteObject(1);
  EXPECT_EQ(lines, 3u);
}

TEST(DbfViewReader, KeysAndDefaults) {
  TScratchDir dir;
  const std::string script =
      dir.Write("s.qz",
                "OBJECT=DBFVIEW\n"
                "NR=3\n"
                "FILE=\"Daten/Kunden\"\n"
                "FIELD=\"Name\" : 20, \"Ort\":15\n"
                "COND=\"Ort\" = \"Bad Ems\"\n"
                "SORT=ON\nSORT=OFF\n"
                "CODEPAGE=850\n"
                "HEADER=ON\n"
                "MEMO=ON\n"
                "END\n"
                "OBJECT=DBFVIEW\nNR=4\nSIZE=1,2,41,22\nSORT=on\nSORT=de\nEND\n");
  // The DBFVIEW section is not among the standard ones; its reader has to be registered before the
  // script is loaded.
  TSectionTable table = StandardSectionTable();
  RegisterViewerReaders(table);
  TRecordingLoadContext ctx;
  ASSERT_EQ(LoadScript(script, table, ctx), 0);
  auto* a = ctx.Get<TDbfViewObject>(3);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->FileName, "Daten/Kunden");
  // Blanks outside quotes are dropped, those inside stay, as Bad Ems in the condition shows.
  EXPECT_EQ(a->FieldList, R"("Name":20,"Ort":15)");
  EXPECT_EQ(a->CondList, R"("Ort"="Bad Ems")");
  EXPECT_EQ(a->Options.Order, TDbfOrder::Bytes);  // a later SORT=OFF does not undo ON
  EXPECT_EQ(a->Options.CodePage, 850);
  EXPECT_TRUE(a->Options.Header);
  EXPECT_TRUE(a->Options.Memo);
  // Without SIZE the view gets 80 by 23 cells. It also stays hidden after loading.
  EXPECT_EQ(a->ViewBounds, TRect(0, 0, 80, 23));
  EXPECT_FALSE(a->GetState(sfVisible));
  auto* b = ctx.Get<TDbfViewObject>(4);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->FileName, "");
  EXPECT_EQ(b->FieldList, "");
  // Unlike OFF, a later DE does replace an earlier ON.
  EXPECT_EQ(b->Options.Order, TDbfOrder::German);  // "de" reads as DE outside quotes
  EXPECT_EQ(b->Options.CodePage, 0);
  EXPECT_FALSE(b->Options.Header);
  EXPECT_FALSE(b->Options.Memo);
  EXPECT_EQ(b->ViewBounds, TRect(1, 2, 41, 22));
}

}  // namespace
