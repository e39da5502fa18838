// After every update the terminal cursor stands on the focused item, where
// screen readers and braille displays look for it: hidden on a menu entry,
// a list row or a button, shown at an input line's caret.

#include <functional>
#include <string>
#include <vector>

#include "app_test_fixture.h"
#include "platform/text.h"

namespace {

constexpr const char* kScript =
    "OBJECT=SUBMENU\nTITEL=\"~D~atei\"\nENTRY=\"~A~uswahl\",1\nENTRY=\"~Z~weites\",2\n"
    "ENTRY=\"~E~ingabe\",3\nEND\n"
    "OBJECT=SELECTION\nNR=1\nSIZE=10,3,50,15\nTITEL=\"Wahl\"\nENTRY=\"Alpha\",2\n"
    "ENTRY=\"Beta\",2\nEND\n"
    "OBJECT=INFO\nNR=2\nSIZE=10,3,50,15\nTITEL=\"Info\"\nMSG=\"Hallo\"\nEND\n"
    "OBJECT=INPUTBOX\nNR=3\nTITEL=\"Name\"\nINPUT=\"~N~ame:\"\nLEN=20\nVAR=1\nEND\n";

struct TSeen {
  TCursorState Cursor;
  TPoint Text{-1, -1};  // where the wanted text starts on the screen
};

struct CursorCase {
  const char* Name;
  std::function<void(THeadlessDriver&)> Keys;
  std::string Text;  // the focused item's text; the cursor stands on its first character
  int Offset;        // columns from the text's start
  bool Visible;
};

// The cell where text first shows on the screen, counted in characters.
TPoint Find(const THeadlessDriver& driver, const std::string& text) {
  for (int y = 0; y < driver.ScreenSize().Y; ++y) {
    const std::string row = driver.Row(y);
    const std::size_t at = row.find(text);
    if (at != std::string::npos)
      return TPoint{static_cast<int>(text::CharCount(row.substr(0, at))), y};
  }
  return TPoint{-1, -1};
}

TEST_F(TAppTest, CursorStandsOnTheFocusedItem) {
  const CursorCase cases[] = {
      {"menu bar title", [](THeadlessDriver& d) { d.PushKey(kb::F10); }, "Datei", 0, false},
      {"first entry of the opened pull-down",
       [](THeadlessDriver& d) { d.PushKey(kb::AltCode('D'), kb::AltState); }, "Auswahl", 0, false},
      {"highlighted entry after Down",
       [](THeadlessDriver& d) {
         d.PushKey(kb::AltCode('D'), kb::AltState);
         d.PushKey(kb::Down);
       },
       "Zweites", 0, false},
      {"focused list row after Down",
       [](THeadlessDriver& d) {
         d.PushKey(kb::AltCode('D'), kb::AltState);
         d.PushKey(kb::Enter);
         d.PushKey(kb::Down);
       },
       "Beta", 0, false},
      {"focused button of an info window",
       [](THeadlessDriver& d) {
         d.PushKey(kb::AltCode('D'), kb::AltState);
         d.PushKey(kb::Down);
         d.PushKey(kb::Enter);
       },
       "OK", 0, false},
      {"caret of the input line, shown",
       [](THeadlessDriver& d) {
         d.PushKey(kb::AltCode('D'), kb::AltState);
         d.PushKey(kb::End);
         d.PushKey(kb::Enter);
         d.PushText("ab");
       },
       "ab", 2, true},
  };
  app->LoadScriptText(kScript);
  for (const CursorCase& c : cases) {
    TSeen seen;
    c.Keys(*driver);
    driver->PushAction([&] {
      seen.Cursor = driver->Cursor();
      seen.Text = Find(*driver, c.Text);
    });
    for (int i = 0; i < 4; ++i) driver->PushKey(kb::Esc);
    driver->PushKey(kb::AltX);
    app->Run();
    ASSERT_NE(seen.Text.Y, -1) << c.Name;
    EXPECT_EQ(seen.Cursor.Pos, (TPoint{seen.Text.X + c.Offset, seen.Text.Y})) << c.Name;
    EXPECT_EQ(seen.Cursor.Visible, c.Visible) << c.Name;
  }
}

}  // namespace
