#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/drivers/headless_driver.h"
#include "framework/menu_bar.h"
#include "framework/menus.h"
#include "framework/palette.h"
#include "framework/program.h"
#include "framework/status_line.h"

namespace {

constexpr uint16_t cmAbout = 201;
constexpr uint16_t cmOpen = 2001;
constexpr uint16_t cmSave = 2002;
constexpr uint16_t cmEnd = 2003;
constexpr uint16_t cmHelp = 2010;
// Pushed after a test's input: whatever is still open closes on it.
constexpr uint16_t cmEndOfInput = 999;

constexpr uint8_t kBarNormal = 0x70;
constexpr uint8_t kBarDisabled = 0x78;
constexpr uint8_t kBarShortcut = 0x74;
constexpr uint8_t kBarSelected = 0x20;

// The system pull-down, "Datei" (with a disabled item and a separator) and
// "Hilfe", as the application and a script would build them.
std::unique_ptr<TMenu> TestMenu() {
  TMenuItem save = NewItem("~S~peichern", "F2", kb::F2, cmSave);
  save.Disabled = true;
  return NewMenu(
      NewSubMenu("~≡~", hcNoContext,
                 NewMenu(NewItem("~I~nfo", "F1", kb::F1, cmAbout), NewLine(),
                         NewItem("~P~rogrammende", "Alt-X", kb::AltX, cmQuit))),
      NewSubMenu("~D~atei", hcNoContext,
                 NewMenu(NewItem("~Ö~ffnen", "", kb::NoKey, cmOpen), std::move(save), NewLine(),
                         NewItem("~E~nde", "", kb::NoKey, cmEnd))),
      NewSubMenu("~H~ilfe", hcNoContext, NewMenu(NewItem("~Ü~ber", "", kb::NoKey, cmHelp))));
}

class TMenuTestApp : public TApplication {
 public:
  using TApplication::TApplication;

  std::unique_ptr<TMenuBar> InitMenuBar(const TRect& bounds) override {
    return std::make_unique<TMenuBar>(bounds, TestMenu());
  }
  std::unique_ptr<TStatusLine> InitStatusLine(const TRect& bounds) override {
    return std::make_unique<TStatusLine>(
        bounds,
        TStatusDefs{
            {0, 0xFFFF, {{"~F10~ Menü", kb::F10, cmMenu}, {"~Alt-X~ Exit", kb::AltX, cmQuit}}}});
  }
};

class MenuTest : public ::testing::Test {
 protected:
  MenuTest() {
    auto driver = std::make_unique<THeadlessDriver>(80, 25);
    Driver = driver.get();
    App = std::make_unique<TMenuTestApp>(std::move(driver));
    App->InitScreenParts();
    Bar = App->MenuBar;
  }

  TMenuItem& Title(int index) const { return Bar->Menu->Item(index); }

  void Push(const std::vector<TEvent>& events) {
    for (const TEvent& e : events) Driver->Push(e);
  }
  // Keeps what the screen shows at this point of the input.
  void Snapshot() {
    Driver->PushAction([this] { Shots.push_back(Driver->Screen()); });
  }
  void ResizeTo(TPoint size) { Driver->Resize(size.X, size.Y); }

  struct TResult {
    std::vector<uint16_t> Commands;  // commands that reached the program
    bool InMenuAtEnd = false;        // the menu was still open when input ended
  };

  // Runs the pushed input through the program as its loop would and
  // collects the commands that the menu and the status line produce. A
  // marker command ends the input; a menu still open closes on it.
  TResult Finish() {
    TResult result;
    Driver->PushAction([this, &result] { result.InMenuAtEnd = Bar->Current >= 0; });
    Driver->Push(TEvent::Command(cmEndOfInput));
    for (;;) {
      TEvent e;
      App->GetEvent(e);
      if (e.What == evCommand && e.Message.Command == cmEndOfInput) break;
      if (e.What == evCommand && e.Message.Command != cmMenu)
        result.Commands.push_back(e.Message.Command);
      else
        App->HandleEvent(e);
    }
    return result;
  }
  TResult Drive(const std::vector<TEvent>& events) {
    Push(events);
    return Finish();
  }

  static TEvent Key(uint16_t code) { return TEvent::Key(code); }
  static TEvent Alt(char letter) { return TEvent::Key(kb::AltCode(letter)); }
  static TEvent Char(const char* c) { return TEvent::Char(c); }
  static TEvent Mouse(uint16_t what, int x, int y) {
    return TEvent::MouseAt(what, TPoint{x, y}, what == evMouseUp ? 0 : mbLeftButton);
  }
  static std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
  }

  THeadlessDriver* Driver = nullptr;
  std::unique_ptr<TMenuTestApp> App;
  TMenuBar* Bar = nullptr;
  std::vector<TScreenBuffer> Shots;
};

// An index beyond the items stops the program in every build instead of
// reading beside the items.
TEST(MenuDeathTest, AnItemBeyondTheMenuAborts) {
  TMenu menu;
  menu.Add(NewItem("~A~", "", kb::NoKey, 100));
  EXPECT_EQ(menu.Item(0).Command, 100);
  EXPECT_DEATH(menu.Item(1), "Interner Fehler: .*menus.h");
  EXPECT_DEATH(menu.Item(-1), "Interner Fehler");
}

TEST_F(MenuTest, BarDrawsTitlesWithHotLetters) {
  App->Repaint();
  EXPECT_EQ(Driver->Text(TRect(0, 0, 18, 1)), " ≡  Datei  Hilfe  ");
  EXPECT_EQ(Driver->AttrAt(1, 0), kBarShortcut);  // ≡
  EXPECT_EQ(Driver->AttrAt(4, 0), kBarShortcut);  // D
  EXPECT_EQ(Driver->AttrAt(5, 0), kBarNormal);    // a
  EXPECT_EQ(Driver->AttrAt(79, 0), kBarNormal);
}

TEST_F(MenuTest, F10HighlightsTheDefaultTitleWithoutOpening) {
  Bar->Menu->Default = 1;
  App->Repaint();
  const std::string desktopRow = Driver->Row(1);
  Push({Key(kb::F10)});
  Snapshot();
  Push({Key(kb::Esc)});
  const TResult r = Finish();
  EXPECT_TRUE(r.Commands.empty());
  EXPECT_FALSE(r.InMenuAtEnd);
  ASSERT_EQ(Shots.size(), 1u);
  EXPECT_EQ(Shots[0].At(3, 0).Attr, kBarSelected);
  EXPECT_EQ(Shots[0].At(4, 0).Attr, 0x24);  // selected hot letter
  EXPECT_EQ(Shots[0].At(0, 0).Attr, kBarNormal);
  EXPECT_EQ(Shots[0].RowText(1), desktopRow);  // nothing opened
  App->Repaint();
  EXPECT_EQ(Driver->AttrAt(3, 0), kBarNormal);  // the highlight goes with the menu
}

TEST_F(MenuTest, RightAndDownOpenTheSecondPullDownBelowItsTitle) {
  Push({Key(kb::F10), Key(kb::Right), Key(kb::Down)});
  Snapshot();
  Push({Key(kb::Enter)});
  EXPECT_EQ(Finish().Commands, std::vector<uint16_t>{cmOpen});
  ASSERT_EQ(Shots.size(), 1u);
  EXPECT_EQ(Shots[0].Text(TRect(3, 1, 20, 7)),
            "┌───────────────┐\n"
            "│ Öffnen        │\n"
            "│ Speichern  F2 │\n"
            "├───────────────┤\n"
            "│ Ende          │\n"
            "└───────────────┘");
  EXPECT_EQ(Shots[0].At(3, 0).Attr, kBarSelected);  // its title stays highlighted
  App->Repaint();
  EXPECT_EQ(Driver->Row(2), Repeat("░", 80));  // the box is gone
}

TEST_F(MenuTest, BoxColoursAndShadow) {
  Push({Alt('D')});
  Snapshot();
  Drive({Key(kb::Esc), Key(kb::Esc)});
  ASSERT_EQ(Shots.size(), 1u);
  const TScreenBuffer& s = Shots[0];
  EXPECT_EQ(s.At(7, 2).Attr, kBarSelected);  // Öffnen, the default item
  EXPECT_EQ(s.At(5, 2).Attr, 0x24);          // its hot letter
  EXPECT_EQ(s.At(5, 3).Attr, kBarDisabled);  // Speichern is greyed
  EXPECT_EQ(s.At(5, 5).Attr, kBarShortcut);  // E of Ende
  EXPECT_EQ(s.At(3, 2).Attr, kBarNormal);    // frame
  EXPECT_EQ(s.At(20, 2).Attr, kShadowAttr);  // right shadow
  EXPECT_EQ(s.At(21, 7).Attr, kShadowAttr);
  EXPECT_EQ(s.At(10, 7).Attr, kShadowAttr);  // bottom shadow
  EXPECT_EQ(s.At(4, 7).Attr, 0x71);          // desktop left of the shadow
}

struct InputCase {
  const char* Name;
  std::vector<TEvent> Input;
  std::vector<uint16_t> Commands;
};

TEST_F(MenuTest, KeyboardPaths) {
  const std::vector<InputCase> cases = {
      {"enter chooses the default item", {Alt('D'), Key(kb::Enter)}, {cmOpen}},
      {"up at the first item wraps to the last", {Alt('D'), Key(kb::Up), Key(kb::Enter)}, {cmEnd}},
      {"down skips the separator",
       {Alt('D'), Key(kb::Down), Key(kb::Down), Key(kb::Enter)},
       {cmEnd}},
      {"down at the last item wraps to the first",
       {Alt('D'), Key(kb::End), Key(kb::Down), Key(kb::Enter)},
       {cmOpen}},
      {"a disabled item is not chosen", {Alt('D'), Key(kb::Down), Key(kb::Enter)}, {}},
      {"plain hot letter chooses", {Alt('D'), Char("e")}, {cmEnd}},
      {"umlaut hot letter chooses", {Alt('D'), Char("ö")}, {cmOpen}},
      {"the open box follows right", {Alt('D'), Key(kb::Right), Key(kb::Enter)}, {cmHelp}},
      {"left wraps from the first title",
       {Alt('D'), Key(kb::Left), Key(kb::Left), Key(kb::Enter)},
       {cmHelp}},
      {"esc closes one level",
       {Alt('D'), Key(kb::Esc), Key(kb::Right), Key(kb::Down), Key(kb::Enter)},
       {cmHelp}},
      {"enter on the bar opens",
       {Key(kb::F10), Key(kb::Enter), Key(kb::Down), Key(kb::Enter)},
       {cmQuit}},
      {"alt letter in a box switches pull-down", {Alt('H'), Alt('D'), Key(kb::Enter)}, {cmOpen}},
      {"letter on the bare bar opens", {Key(kb::F10), Char("h"), Key(kb::Enter)}, {cmHelp}},
      {"item key inside the menu", {Key(kb::F10), Key(kb::F1)}, {cmAbout}},
      {"status key leaves the menu and acts", {Alt('D'), Key(kb::AltX)}, {cmQuit}},
      {"f10 in the menu leaves it", {Alt('D'), Key(kb::F10), Key(kb::F1)}, {cmAbout}},
      {"esc on the bare bar leaves the menu",
       {Alt('D'), Key(kb::Esc), Key(kb::Esc), Key(kb::F1)},
       {cmAbout}},
  };
  for (const InputCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const TResult r = Drive(c.Input);
    EXPECT_EQ(r.Commands, c.Commands);
    EXPECT_EQ(r.InMenuAtEnd, c.Commands.empty());
  }
}

TEST_F(MenuTest, ItemKeysWorkWithoutOpeningTheMenu) {
  EXPECT_EQ(Drive({Key(kb::F1)}).Commands, std::vector<uint16_t>{cmAbout});
  App->DisableCommand(cmAbout);
  EXPECT_TRUE(Drive({Key(kb::F1)}).Commands.empty());
  // An item marked disabled keeps its key dead too.
  EXPECT_TRUE(Drive({Key(kb::F2)}).Commands.empty());
}

TEST_F(MenuTest, DisabledCommandIsGreyedAndNotChosen) {
  App->DisableCommand(cmAbout);
  Push({Key(kb::F10), Key(kb::Down)});
  Snapshot();
  const TResult r = Drive({Key(kb::Enter), Char("i")});
  EXPECT_TRUE(r.Commands.empty());
  EXPECT_TRUE(r.InMenuAtEnd);
  ASSERT_EQ(Shots.size(), 1u);
  EXPECT_EQ(Shots[0].At(2, 2).Attr, 0x28);  // highlighted but disabled
}

TEST_F(MenuTest, MousePaths) {
  const std::vector<InputCase> cases = {
      {"click title, click item",
       {Mouse(evMouseDown, 5, 0), Mouse(evMouseUp, 5, 0), Mouse(evMouseDown, 6, 2),
        Mouse(evMouseUp, 6, 2)},
       {cmOpen}},
      {"press title, drag, release on item",
       {Mouse(evMouseDown, 5, 0), Mouse(evMouseMove, 5, 3), Mouse(evMouseMove, 5, 5),
        Mouse(evMouseUp, 5, 5)},
       {cmEnd}},
      {"drag across titles",
       {Mouse(evMouseDown, 5, 0), Mouse(evMouseMove, 12, 0), Mouse(evMouseMove, 12, 2),
        Mouse(evMouseUp, 12, 2)},
       {cmHelp}},
      {"release elsewhere closes all",
       {Mouse(evMouseDown, 5, 0), Mouse(evMouseMove, 5, 2), Mouse(evMouseMove, 50, 12),
        Mouse(evMouseUp, 50, 12)},
       {}},
      {"click outside closes the menu",
       {Key(kb::F10), Mouse(evMouseDown, 50, 12), Mouse(evMouseUp, 50, 12)},
       {}},
      {"click outside closes an open box",
       {Alt('D'), Mouse(evMouseDown, 50, 12), Mouse(evMouseUp, 50, 12)},
       {}},
      {"release on a disabled item keeps the box",
       {Mouse(evMouseDown, 5, 0), Mouse(evMouseMove, 5, 3), Mouse(evMouseUp, 5, 3), Key(kb::Up),
        Key(kb::Enter)},
       {cmOpen}},
  };
  for (const InputCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const TResult r = Drive(c.Input);
    EXPECT_EQ(r.Commands, c.Commands);
    EXPECT_FALSE(r.InMenuAtEnd);
  }
}

TEST_F(MenuTest, ItemsAppendedAfterConstructionAppear) {
  // As the script loader does: a new pull-down after the last one, which
  // becomes the default, and an item at the end of the system pull-down.
  Bar->Menu->Add(NewSubMenu("~E~xtra", hcNoContext, NewMenu()));
  Bar->Menu->Default = 3;
  Title(3).SubMenu->Add(NewItem("Neu", "", kb::NoKey, 2020));
  Title(0).SubMenu->Add(NewItem("~W~eiter", "", kb::NoKey, 2030));

  App->Repaint();
  EXPECT_EQ(Driver->Text(TRect(0, 0, 25, 1)), " ≡  Datei  Hilfe  Extra  ");
  Push({Key(kb::F10), Key(kb::Down)});
  Snapshot();
  EXPECT_EQ(Drive({Key(kb::Enter)}).Commands, std::vector<uint16_t>{2020});
  ASSERT_EQ(Shots.size(), 1u);
  EXPECT_EQ(Shots[0].Text(TRect(17, 1, 24, 4)), "┌─────┐\n│ Neu │\n└─────┘");

  EXPECT_EQ(
      Drive({Key(kb::F10), Key(kb::Right), Key(kb::Down), Key(kb::Up), Key(kb::Enter)}).Commands,
      std::vector<uint16_t>{2030});
}

TEST_F(MenuTest, NestedPullDownInABox) {
  Title(2).SubMenu->Add(
      NewSubMenu("~M~ehr", hcNoContext, NewMenu(NewItem("~T~iefer", "", kb::NoKey, 2040))));
  Push({Alt('H'), Key(kb::Down), Key(kb::Right)});
  Snapshot();
  EXPECT_EQ(Finish().Commands, std::vector<uint16_t>{});
  ASSERT_EQ(Shots.size(), 1u);
  EXPECT_EQ(Shots[0].Text(TRect(10, 1, 30, 5)),
            "┌────────┐░░░░░░░░░░\n"
            "│ Über   │┌────────┐\n"
            "│ Mehr ► ││ Tiefer │\n"
            "└────────┘└────────┘");
  const std::vector<InputCase> cases = {
      {"enter in the nested box",
       {Alt('H'), Key(kb::Down), Key(kb::Right), Key(kb::Enter)},
       {2040}},
      {"left closes only the nested box",
       {Alt('H'), Key(kb::Down), Key(kb::Enter), Key(kb::Left), Key(kb::Up), Key(kb::Enter)},
       {cmHelp}},
      {"right moves the bar on", {Alt('H'), Char("m"), Key(kb::Right), Key(kb::Enter)}, {cmAbout}},
  };
  for (const InputCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(Drive(c.Input).Commands, c.Commands);
  }
}

TEST_F(MenuTest, EmptyPullDownOpensAsAnEmptyBox) {
  Bar->Menu->Add(NewSubMenu("~L~eer", hcNoContext, NewMenu()));
  Push({Alt('L')});
  Snapshot();
  const TResult r = Drive({Key(kb::Enter), Key(kb::Down), Key(kb::Up), Key(kb::Esc), Key(kb::Esc)});
  EXPECT_TRUE(r.Commands.empty());
  EXPECT_FALSE(r.InMenuAtEnd);
  ASSERT_EQ(Shots.size(), 1u);
  EXPECT_EQ(Shots[0].Text(TRect(17, 1, 21, 3)), "┌──┐\n└──┘");
}

TEST_F(MenuTest, BoxIsPulledInsideANarrowScreen) {
  // The box of "Hilfe" (title at 10, box 8 wide) would pass a 15-column edge.
  ResizeTo(TPoint{15, 10});
  Push({Alt('H')});
  Snapshot();
  Drive({Key(kb::Esc), Key(kb::Esc)});
  ASSERT_EQ(Shots.size(), 1u);
  EXPECT_EQ(Shots[0].RowText(1), Repeat("░", 7) + "┌──────┐");
  EXPECT_EQ(Shots[0].RowText(2), Repeat("░", 7) + "│ Über │");
}

// A pull-down with more items than the screen has rows: "~L~ang" with 30
// items on a 40 x 12 screen. Its box stays below the bar, is cut at the
// bottom and scrolls to the highlight; ▲ and ▼ tell that rows are hidden.
TEST_F(MenuTest, TallPullDownScrollsToTheHighlight) {
  constexpr int kItems = 30;
  constexpr uint16_t cmFirstLong = 3000;
  auto items = NewMenu();
  for (int i = 1; i <= kItems; ++i)
    items->Add(NewItem("Eintrag " + std::to_string(i), "", kb::NoKey,
                       static_cast<uint16_t>(cmFirstLong + i)));
  Bar->Menu->Add(NewSubMenu("~L~ang", hcNoContext, std::move(items)));
  ResizeTo(TPoint{40, 12});
  const std::string box = "┌────────────┐";
  Push({Alt('L')});
  Snapshot();
  Push({Key(kb::Up)});  // wraps round to the last item
  Snapshot();
  Push({Mouse(evMouseDown, 20, 1), Mouse(evMouseAuto, 20, 1), Mouse(evMouseUp, 20, 1)});
  Snapshot();
  TEvent wheel = Mouse(evMouseWheel, 20, 5);
  wheel.Mouse.Wheel = mwDown;
  Push({wheel, Key(kb::End), wheel, wheel});  // stops at the last item, no wrapping round
  Snapshot();
  const TResult r = Drive({Key(kb::Enter)});
  EXPECT_EQ(r.Commands, std::vector<uint16_t>{cmFirstLong + kItems});
  ASSERT_EQ(Shots.size(), 4u);
  const int x = 17;  // the title "Lang" starts there
  auto rows = [&](const TScreenBuffer& s, int top, int bottom) {
    return s.Text(TRect(x, top, x + 14, bottom));
  };
  // The bar row stays free; the box fills rows 1 to 11 with nine items.
  EXPECT_EQ(Shots[0].Text(TRect(x, 0, x + 6, 1)), " Lang ");
  EXPECT_EQ(rows(Shots[0], 1, 3), box + "\n│ Eintrag 1  │");
  EXPECT_EQ(rows(Shots[0], 10, 12), "│ Eintrag 9  │\n└───────────▼┘");
  EXPECT_EQ(rows(Shots[1], 1, 3), "┌───────────▲┐\n│ Eintrag 22 │");
  EXPECT_EQ(rows(Shots[1], 10, 12), "│ Eintrag 30 │\n└────────────┘");
  EXPECT_EQ(Shots[1].At(x + 2, 10).Attr, kBarSelected);
  // Holding the button on ▲ scrolls up one row per repeat.
  EXPECT_EQ(rows(Shots[2], 2, 3), "│ Eintrag 20 │");
  EXPECT_EQ(Shots[2].At(x + 2, 2).Attr, kBarSelected);
  EXPECT_EQ(Shots[3].At(x + 2, 10).Attr, kBarSelected);
  EXPECT_EQ(rows(Shots[3], 10, 11), "│ Eintrag 30 │");
}

TEST_F(MenuTest, ResizeWhileABoxIsOpen) {
  const std::string info = "│ Info             F1 │";
  Push({Key(kb::F10), Key(kb::Down)});
  for (const TPoint size : {TPoint{120, 40}, TPoint{20, 5}, TPoint{1, 1}, TPoint{80, 25}}) {
    ResizeTo(size);
    Snapshot();
  }
  // The box is still open and working.
  EXPECT_EQ(Drive({Key(kb::Down), Key(kb::Enter)}).Commands, std::vector<uint16_t>{cmQuit});
  ASSERT_EQ(Shots.size(), 4u);
  EXPECT_EQ(Shots[0].Height(), 40);
  EXPECT_EQ(Shots[0].Text(TRect(0, 2, 23, 3)), info);
  // 20x5: the box is pulled up inside and cut at the right edge.
  EXPECT_EQ(Shots[1].Text(TRect(0, 0, 20, 1)), "┌───────────────────");
  EXPECT_EQ(Shots[1].Text(TRect(0, 1, 20, 2)), "│ Info             F");
  EXPECT_EQ(Shots[2].Width(), 1);
  EXPECT_EQ(Shots[3].Text(TRect(0, 1, 23, 2)), "┌─────────────────────┐");
  EXPECT_EQ(Shots[3].Text(TRect(0, 2, 23, 3)), info);
  EXPECT_EQ(Shots[3].Text(TRect(0, 4, 23, 5)), "│ Programmende  Alt-X │");
}

}  // namespace

namespace {

// A menu keeps what a pull-down needs of all its items (its widest row, the
// first item of each hot letter) up to date as items come.
TEST(MenuItems, WidthAndHotLettersFollowTheItemsAdded) {
  TMenu menu;
  EXPECT_EQ(menu.Default, -1);
  EXPECT_EQ(menu.FindHotChar(U'A'), -1);
  menu.Add(NewLine());
  EXPECT_EQ(menu.WidestRow(), 0);
  menu.Add(NewItem("~ä~ndern", "", kb::NoKey, 100));
  menu.Add(NewItem("~A~nzeigen", "F3", kb::F3, 101));
  menu.Add(NewSubMenu("~Ä~ltere", hcNoContext, NewMenu()));
  menu.Add(NewItem("~a~uch", "", kb::NoKey, 102));
  EXPECT_EQ(menu.Default, 0);
  EXPECT_EQ(menu.Count(), 5);
  EXPECT_EQ(menu.WidestRow(), 12);  // "Anzeigen" + two blanks + "F3"
  EXPECT_EQ(menu.FindHotChar(U'Ä'), 1);
  EXPECT_EQ(menu.FindHotChar(U'A'), 2);
  menu.Add(NewItem("Ein sehr langer Eintrag", "", kb::NoKey, 103));
  EXPECT_EQ(menu.WidestRow(), 23);
}

}  // namespace
