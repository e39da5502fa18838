/*
 * Drives the script application through a headless driver and compares its menus, screen text and
 * object runs with what small scripts should produce. Loading a script fills the menu bar with
 * pull-downs and a numbered table with objects; the command 2000 + n then runs object n. Keys,
 * commands and test actions wait in the driver's queue until a loop such as Run or ExecuteObject
 * takes them, so they are queued before that call. An action in the queue sees the screen as it is
 * at its turn, for example while a box is still open.
 */
#include <new>
#include <string>
#include <vector>

#include "app/menu_building.h"
#include "app_test_fixture.h"
#include "framework/menu_bar.h"
#include "tests/support/joined_rows.h"

namespace {

struct AppFixture : TAppTest {
  // Hands the command straight to the application, past the driver's queue, so the effect is there
  // on return without a running event loop. The event is a named variable because HandleEvent may
  // change it.
  void Command(uint16_t command) {
    TEvent e = TEvent::Command(command);
    app->HandleEvent(e);
  }
  std::vector<std::string> Titles() const {
    std::vector<std::string> out;
    const TMenu& bar = *app->MenuBar->Menu;
    for (int i = 0; i < bar.Count(); ++i) out.push_back(bar.Item(i).Name);
    return out;
  }
  // pullDown counts from the left, with the system menu as 0. The item must have a submenu,
  // because the pointer is followed without a check.
  std::vector<std::string> Items(int pullDown) const {
    const TMenu& menu = *app->MenuBar->Menu->Item(pullDown).SubMenu;
    std::vector<std::string> out;
    for (int i = 0; i < menu.Count(); ++i) out.push_back(menu.Item(i).Name);
    return out;
  }
};

TEST_F(AppFixture, StartsWithTheSystemPullDownAndStatusLine) {
  // A script that does not exist is no input error here: the result is 0 and the application keeps
  // its bare menu bar.
  EXPECT_EQ(app->LoadScript("/nonexistent/script.qz"), 0);
  app->Repaint();
  // The system title takes three cells and 77 blanks fill the row up to 80 columns.
  EXPECT_EQ(driver->Row(0), " ≡ " + std::string(77, ' '));
  std::string pattern;
  for (int i = 0; i < 80; ++i) pattern += "░";
  for (int y = 1; y < 24; ++y) ASSERT_EQ(driver->Row(y), pattern) << y;
  EXPECT_EQ(driver->Text(TRect(0, 24, 22, 25)), " F10 Menü  Alt-X Exit ");
  EXPECT_EQ(Items(0), (std::vector<std::string>{"~I~nfo", "", "~P~rogrammende"}));
}

TEST_F(AppFixture, AboutBoxIsCentredAndClosesWithOk) {
  // The order of the queue is the course of the test: F1 opens the box, the action reads it, Enter
  // closes it, and Alt-X ends Run. Without the last key the loop would have no end.
  driver->PushKey(kb::F1);
  driver->PushAction([this] {
    const std::string all = driver->Screen().Text(TRect(0, 0, 80, 25));
    EXPECT_NE(all.find("Information"), std::string::npos);
    // The 40 x 9 box is centred on the desktop: columns 20 to 59, rows 8 to 16;
    // the text area starts three columns in and is 34 wide.
    const std::string title = driver->Text(TRect(23, 10, 57, 11));
    // The text has 21 characters in an area 34 wide; of the 13 spare cells 6 go to the left and 7
    // to the right.
    EXPECT_EQ(title, "      QZ-Applikation QZ 1.0       ");
  });
  driver->PushKey(kb::Enter);
  driver->PushKey(kb::AltX);
  app->Run();
  // Closed again: the desktop shows through.
  std::string pattern;
  for (int i = 0; i < 34; ++i) pattern += "░";
  EXPECT_EQ(driver->Text(TRect(23, 10, 57, 11)), pattern);
}

TEST_F(AppFixture, PullDownsAppendInOrderAndEarlyEntriesLandInTheSystemMenu) {
  const std::string path =
      WriteScript("menus.qz",
                  "OBJECT=SUBMENU\nENTRY=\"Vor allem\",7\nTITEL=\"~D~atei\"\n"
                  "ENTRY=\"Eins\",1\nEND\nobject = submenu\n"
                  "titel=\"~H~ilfe\"\nentry=\"Zwei\",2\nTITEL=\"~X~tra\"\nEND\n");
  // Each TITEL starts a pull-down, so the second section makes two of them. The ENTRY ahead of the
  // first TITEL has no pull-down yet and goes to the system menu.
  EXPECT_EQ(app->LoadScript(path), 0);
  EXPECT_EQ(Titles(), (std::vector<std::string>{"~≡~", "~D~atei", "~H~ilfe", "~X~tra"}));
  EXPECT_EQ(Items(0).back(), "Vor allem");
  EXPECT_EQ(Items(1), std::vector<std::string>{"Eins"});
  EXPECT_EQ(Items(2), std::vector<std::string>{"Zwei"});
  EXPECT_TRUE(Items(3).empty());
  // The bar's Default follows the newest pull-down, here index 3; it marks where the next entry
  // would go.
  EXPECT_EQ(app->MenuBar->Menu->Item(app->MenuBar->Menu->Default).Name, "~X~tra");
  app->Repaint();
  EXPECT_EQ(driver->Text(TRect(0, 0, 23, 1)), " ≡  Datei  Hilfe  Xtra ");
}

TEST_F(AppFixture, MenuCommandsExecuteNumberedObjects) {
  const std::string path = WriteScript("objects.qz",
                                       "OBJECT=COUNTER\nNR=7\nEND\nOBJECT=COUNTER\nNR=7\nEND\n"
                                       "OBJECT=COUNTER\nNR=101\nEND\nOBJECT=COUNTER\nEND\n");
  // Two sections share NR 7, one number lies just beyond the table, and one section has no number,
  // so only slot 7 may be filled.
  EXPECT_EQ(app->LoadScript(path), 0);
  ASSERT_NE(app->Object(7), nullptr);
  // 2007 - 2000 = 7. The second command shows that an object stays stored after its run.
  Command(2007);
  Command(2007);
  EXPECT_EQ(executions, 2);
  // Empty slots, numbers beyond the table and objects without NR do nothing.
  Command(2008);
  // This would be object 101, one past the last slot; 0xFFFF below would be object 63535.
  Command(2101);
  Command(0xFFFF);
  EXPECT_EQ(executions, 2);
  for (int n = 0; n <= 100; ++n) {
    if (n != 7) {
      EXPECT_EQ(app->Object(n), nullptr) << n;
    }
  }
}

// An object that logs itself each time it runs.
class TNamedObject : public TScriptObject {
 public:
  // The log is borrowed: Execute writes through the pointer, so the test's vector must exist
  // whenever the object runs.
  TNamedObject(TScriptHost& host, std::string name, std::vector<const TNamedObject*>* log)
      : TScriptObject(host, TRect(), ""), Name(std::move(name)), Log(log) {
    Hide();
  }
  uint16_t Execute() override {
    Log->push_back(this);
    return cmOK;
  }
  std::string Name;
  std::vector<const TNamedObject*>* Log;
};

TEST_F(AppFixture, TheLaterSectionWithANumberIsTheOneThatRunsAgainAndAgain) {
  std::vector<const TNamedObject*> log;
  app->RegisterSection("NAMED", [&log](TScriptReader& r, TLoadContext& ctx) {
    int nr = -1;
    std::string name;
    ReadSectionLines(r, [&](std::string_view key, std::string_view value) {
      // Without an NR line nr stays -1, which is no slot number.
      if (key == "NR") nr = ParseNumber(value);
      // The view is copied into a string, as the name is still needed after the section's lines
      // have been read.
      if (key == "NAME") name = value;
    });
    ctx.StoreObject(nr, std::make_unique<TNamedObject>(ctx.Host(), name, &log));
  });
  Load("OBJECT=NAMED\nNR=4\nNAME=FRUEH\nEND\nOBJECT=NAMED\nNR=4\nNAME=SPAET\nEND\n");
  Command(2004);
  Command(2004);
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0]->Name, "SPAET");
  // Comparing pointers, not names, shows that the second command made no new object.
  EXPECT_EQ(log[0], log[1]) << "the same instance both times";
}

// An object whose first execution finds no memory before its window opens
// (as a viewer that cannot hold its file): the user reads the program's own
// German note over the desktop as it was, and the object runs again later.
TEST_F(AppFixture, AnObjectThatRanOutOfMemoryRunsAgainAfterTheNote) {
  struct TGreedyObject : TScriptObject {
    explicit TGreedyObject(TScriptHost& host)
        : TScriptObject(host, TRect(20, 5, 60, 15), "Probe") {}
    uint16_t Execute() override {
      // The count goes up before the throw, so the second run passes this line and opens the
      // window.
      if (++Runs == 1) throw std::bad_alloc();
      return TScriptObject::Execute();
    }
    int Runs = 0;
  };
  TGreedyObject* object = nullptr;
  app->RegisterSection("GREEDY", [&object](TScriptReader& r, TLoadContext& ctx) {
    // The lines are read although no key matters, because the reader must be taken past this
    // section's END.
    ReadSectionLines(r, [](std::string_view, std::string_view) {});
    auto made = std::make_unique<TGreedyObject>(ctx.Host());
    // The pointer is taken before the move, which leaves made empty. The application owns the
    // object from then on; the test only reads its counter.
    object = made.get();
    ctx.StoreObject(2, std::move(made));
  });
  Load("OBJECT=GREEDY\nEND\n");
  const auto screen = [this] { return driver->Screen().Text(TRect(0, 0, 80, 25)); };
  // The first command runs into the exception and Enter closes the note. The second command opens
  // the window, Esc closes it and Alt-X ends the loop.
  driver->Push(TEvent::Command(2002));
  driver->PushAction([&] {
    EXPECT_NE(screen().find("Für diesen Schritt reicht der"), std::string::npos) << screen();
    EXPECT_EQ(screen().find("Probe"), std::string::npos) << "the object is not left behind";
  });
  driver->PushKey(kb::Enter);
  driver->Push(TEvent::Command(2002));
  driver->PushAction([&] { EXPECT_NE(screen().find("Probe"), std::string::npos) << screen(); });
  driver->PushKey(kb::Esc);
  driver->PushKey(kb::AltX);
  app->Run();
  EXPECT_EQ(object->Runs, 2);
  EXPECT_TRUE(driver->ScriptEmpty());
}

TEST_F(AppFixture, OtherCommandsAreClearedAfterTheFramework) {
  // 500 lies below the object commands, so no object runs, and yet the event must come back as
  // used up.
  TEvent e = TEvent::Command(500);
  app->HandleEvent(e);
  EXPECT_EQ(e.What, evNothing);
}

// While a script object runs, F1, Alt-X and F10 belong to it: no about box,
// no end of the program, no menu bar.
TEST_F(AppFixture, SystemKeysRestWhileAnObjectRuns) {
  app->RegisterSection("DIALOG", [](TScriptReader& r, TLoadContext& ctx) {
    ReadSectionLines(r, [](std::string_view, std::string_view) {});
    ctx.StoreObject(2, std::make_unique<TScriptObject>(ctx.Host(), TRect(20, 5, 60, 15), "Probe"));
  });
  Load("OBJECT=DIALOG\nEND\n");
  // The action follows the three keys in the queue, so each of them has had its chance to act when
  // the screen is read.
  for (uint16_t key : {kb::F1, kb::AltX, kb::F10}) driver->PushKey(key);
  driver->PushAction([this] {
    const std::string all = driver->Screen().Text(TRect(0, 0, 80, 25));
    EXPECT_EQ(all.find("Information"), std::string::npos);
    EXPECT_EQ(all.find("Programmende"), std::string::npos);
    EXPECT_NE(all.find("Probe"), std::string::npos) << "the object still runs";
  });
  driver->PushKey(kb::Esc);
  app->ExecuteObject(2);
  EXPECT_TRUE(driver->ScriptEmpty());
  // Afterwards the application's keys work again.
  driver->PushKey(kb::F1);
  driver->PushAction([this] {
    EXPECT_NE(driver->Screen().Text(TRect(0, 0, 80, 25)).find("Information"), std::string::npos);
  });
  driver->PushKey(kb::Enter);
  driver->PushKey(kb::AltX);
  app->Run();
  EXPECT_TRUE(driver->ScriptEmpty());
}

TEST_F(AppFixture, AScriptThatCannotBeOpenedIsNamedOverTheEmptyDesktop) {
  const struct {
    std::string path;
    std::string box;
  } cases[] = {
      {"/nonexistent/demo.qx", "Die Skriptdatei /nonexistent/demo.qx wurde nicht gefunden."},
      // A name's control bytes are shown, never sent.
      {"/nonexistent/a\x1b[2Jb", "Die Skriptdatei /nonexistent/a\\x1b[2Jb wurde nicht gefunden."},
  };
  for (const auto& c : cases) {
    // The open error is kept apart from Error, which is for failures while reading. That is why a
    // missing script can be told to the user without counting as an input error.
    const TScriptText script = ReadScriptFile(c.path);
    EXPECT_EQ(script.OpenError, ENOENT) << c.path;
    EXPECT_EQ(script.Error, 0) << "still no input error";
    std::string shown;
    // Queued before the call below, because that call returns only after Enter has closed the box.
    // The text is joined from several rows since a long path wraps.
    driver->PushAction([&] { shown = Joined(*driver, 23, 10, 57, 14); });
    driver->PushKey(kb::Enter);
    app->TellScriptNotOpened(c.path, script.OpenError);
    EXPECT_EQ(shown, c.box);
    EXPECT_EQ(app->Desktop->SubViews().size(), 1u) << "OK returns to the empty desktop";
  }
  driver->PushKey(kb::AltX);
  app->Run();
  EXPECT_TRUE(driver->ScriptEmpty());
}

TEST_F(AppFixture, AnInputErrorIsReturned) {
  // A directory can be opened for reading but not read, so the error comes from the read and not
  // from the open.
  EXPECT_EQ(app->LoadScript(testing::TempDir()), EISDIR);
}

TEST_F(AppFixture, LongPullDownsKeepTheirEntriesInOrder) {
  // Many entries load in linear time; the kept last item must follow the
  // pull-down being filled, also across sections and back in the system menu.
  constexpr int kEntries = 20000;
  // "S" stands before the first TITEL and so belongs to the system menu, while the numbered
  // entries go to ~A~.
  std::string script = "OBJECT=SUBMENU\nENTRY=\"S\",1\nTITEL=\"~A~\"\n";
  for (int i = 0; i < kEntries; ++i) script += "ENTRY=\"A" + std::to_string(i) + "\",1\n";
  // "A-last" opens the second section but stands before its TITEL, so it still goes to ~A~, the
  // last pull-down so far.
  script += "END\nOBJECT=SUBMENU\nENTRY=\"A-last\",2\nTITEL=\"~B~\"\nENTRY=\"B0\",3\nEND\n";
  Load(script);
  const std::vector<std::string> system = Items(0);
  EXPECT_EQ(system.back(), "S");
  const std::vector<std::string> a = Items(1);
  ASSERT_EQ(a.size(), static_cast<std::size_t>(kEntries + 1));
  for (int i = 0; i < kEntries; ++i)
    ASSERT_EQ(a[static_cast<std::size_t>(i)], "A" + std::to_string(i));
  EXPECT_EQ(a.back(), "A-last");
  EXPECT_EQ(Items(2), std::vector<std::string>{"B0"});
}

TEST(MenuBuildingTest, AppendsAfterTheDefaultAndFillsTheLastPullDown) {
  // The bar starts with one pull-down that is empty, so "A" also tests the append to a menu
  // without items.
  auto menu = NewMenu(NewSubMenu("~≡~", hcNoContext, NewMenu()));
  AppendPullDownItem(*menu, "A", "", kb::NoKey, 2001);
  AppendPullDown(*menu, "B");
  AppendPullDownItem(*menu, "C", "", kb::NoKey, 2002);
  AppendPullDownItem(*menu, "D", "", kb::NoKey, 2003);
  EXPECT_EQ(menu->Item(0).SubMenu->Item(0).Name, "A");
  ASSERT_EQ(menu->Count(), 2);
  EXPECT_EQ(menu->Default, 1);
  const TMenu& b = *menu->Item(1).SubMenu;
  EXPECT_EQ(b.Item(0).Name, "C");
  // Unlike the bar, a pull-down keeps its Default on the first entry when more are appended.
  EXPECT_EQ(b.Default, 0);
  EXPECT_EQ(b.Item(1).Command, 2003);
}

}  // namespace
