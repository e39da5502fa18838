#include "dialogs/checked_input_line.h"

#include <gtest/gtest.h>

#include <memory>

#include "framework/window.h"
#include "platform/clock.h"
#include "tests/support/host_app.h"

namespace {

// A line with a button behind it in a dialog, run as object 1.
class CheckedLine : public ::testing::Test {
 protected:
  THostApp App;
  THeadlessDriver& D = App.Screen();
  TScriptObject* Dialog = nullptr;
  TCheckedInputLine* Line = nullptr;
  TButton* Button = nullptr;

  void Make(const TCharSet& chars, TFieldKind kind, int len = 20) {
    Dialog = App.Store(1, std::make_unique<TScriptObject>(App, TRect(0, 0, 40, 10), "Test"));
    Line =
        Dialog->Insert(std::make_unique<TCheckedInputLine>(TRect(2, 2, 30, 3), len, chars, kind));
    Button =
        Dialog->Insert(std::make_unique<TButton>(TRect(2, 5, 14, 7), "~W~eiter", cmOK, bfNormal));
    Line->Select();
  }
  bool ScreenShows(const std::string& s) { return App.ScreenText().find(s) != std::string::npos; }
};

TEST_F(CheckedLine, FiltersCharactersOutsideItsSet) {
  Make(FileNameChars(), TFieldKind::String);
  D.PushText("a b:c\\d*e?f\xc3\xa4g\xe2\x82\xacz");  // blank : \ * ? ä € are refused
  D.PushKey(kb::Left);                               // keys without a character pass
  D.PushText("y");
  D.PushKey(kb::Esc);
  App.ExecuteObject(1);
  EXPECT_EQ(Line->Data, "abcdefgyz");
}

// A line that takes any text takes every printable character, one key at a
// time, and no control, format, private, unassigned or non-character.
TEST_F(CheckedLine, AnyTextLineTakesPrintableCharactersOnly) {
  struct TCase {
    const char* Typed;
    bool Taken;
  };
  const TCase cases[] = {
      {"a", true},
      {"\xc3\xa4", true},  // ä
      {"\xc3\x9f", true},
      {"\xc3\xa9", true},  // ß é
      {"\xe2\x82\xac", true},
      {"\xd0\x96", true},  // € Ж
      {"\xe6\x9d\xb1", true},
      {"\xe1\xba\x9e", true},  // 東 ẞ
      {"\xc2\x85", false},
      {"\xc2\xad", false},  // C1 NEL, soft hyphen
      {"\xe2\x80\x8b", false},
      {"\xe2\x80\xa8", false},  // zero-width space, line separator
      {"\xee\x80\x80", false},
      {"\xef\xbf\xbf", false},  // private use, non-character
      {"\xcd\xb8", false},
      {"\x7f", false},  // unassigned U+0378, DEL
      {"\xff", false},  // not UTF-8
  };
  for (const TCase& c : cases) {
    Make(AsciiChars(), TFieldKind::String);
    Line->AnyText = true;
    D.PushText(c.Typed);
    D.PushKey(kb::Esc);
    App.ExecuteObject(1);
    EXPECT_EQ(Line->Data, c.Taken ? std::string(c.Typed) : std::string()) << c.Typed;
  }
}

// LEN counts characters, and editing moves over whole characters.
TEST_F(CheckedLine, AnyTextLineCountsAndEditsCharacters) {
  Make(AsciiChars(), TFieldKind::String, 4);
  Line->AnyText = true;
  D.PushText("K\xc3\xb6ln!");  // Köln! : the fifth character does not fit
  D.PushAction([&] { EXPECT_EQ(Line->Data, "K\xc3\xb6ln"); });
  D.PushKey(kb::Left);
  D.PushKey(kb::Left);
  D.PushKey(kb::Back);
  D.PushText("\xc3\xbc");  // ü in place of ö
  D.PushKey(kb::Esc);
  App.ExecuteObject(1);
  EXPECT_EQ(Line->Data, "K\xc3\xbcln");
}

TEST_F(CheckedLine, RefusedLetterStillMarksTheLineDirty) {
  Make(DateChars(), TFieldKind::Date);
  Line->SetData("01.02.93");
  D.PushText("x");
  D.PushAction([&] {
    EXPECT_EQ(Line->Data, "01.02.93");
    EXPECT_FALSE(Line->Checked);
  });
  D.PushKey(kb::Esc);
  App.ExecuteObject(1);
}

// Clean -> Dirty by typing; leaving the line posts the check (Waiting); a
// failed check reports, returns the focus and leaves the line Dirty; a
// passing one makes it Clean.
TEST_F(CheckedLine, DeferredCheckRunsWhenTheFocusLeaves) {
  Make(TimeChars(), TFieldKind::Time);
  Line->SetData("12:00:00");  // selected: typing replaces it
  D.PushAction([&] {
    EXPECT_TRUE(Line->Checked);
    EXPECT_FALSE(Line->CheckPending);
  });
  D.PushText("25:00:00");
  D.PushAction([&] {
    EXPECT_FALSE(Line->Checked);
    EXPECT_FALSE(Line->CheckPending);
  });
  D.PushKey(kb::Tab);
  D.PushAction([&] {  // runs inside the error box
    EXPECT_TRUE(ScreenShows("Falsches Uhrzeitformat :"));
    EXPECT_TRUE(ScreenShows("HH:MM:SS"));
    EXPECT_FALSE(Line->Checked);
    EXPECT_TRUE(Line->CheckPending);
  });
  D.PushKey(kb::Enter);
  D.PushAction([&] {
    EXPECT_EQ(Dialog->Current, Line);
    EXPECT_FALSE(Line->Checked);
    EXPECT_FALSE(Line->CheckPending);
  });
  D.PushText("235959");  // the line took the focus back with its text selected
  D.PushKey(kb::Tab);
  D.PushAction([&] {
    EXPECT_EQ(Dialog->Current, Button);
    EXPECT_TRUE(Line->Checked);
    EXPECT_FALSE(Line->CheckPending);
    EXPECT_EQ(Line->Data, "23:59:59");
  });
  D.PushKey(kb::Tab);  // back to the clean line and away again: no check
  D.PushKey(kb::Tab);
  D.PushAction([&] { EXPECT_TRUE(Line->Checked); });
  D.PushKey(kb::Esc);
  App.ExecuteObject(1);
}

TEST_F(CheckedLine, DirectCheckLeavesTheStateAlone) {
  Make(DateChars(), TFieldKind::Date);
  Line->SetData("010293");
  Line->Checked = false;
  EXPECT_TRUE(Line->CheckContent());
  EXPECT_EQ(Line->Data, "01.02.93");
  EXPECT_FALSE(Line->Checked);
  EXPECT_FALSE(Line->CheckPending);
}

TEST_F(CheckedLine, EmptyDateOrTimeShowsTheCurrentOne) {
  Make(DateChars(), TFieldKind::Date);
  Line->SetData("");
  D.PushAction([&] { EXPECT_EQ(Line->Data, TodayText()); });
  D.PushKey(kb::CtrlY);
  D.PushAction([&] { EXPECT_EQ(Line->Data, TodayText()); });
  D.PushKey(kb::Esc);
  App.ExecuteObject(1);

  Line->Kind = TFieldKind::Time;
  Line->SetData("");
  D.PushAction([&] {
    EXPECT_EQ(Line->Data.size(), 8u);
    EXPECT_EQ(Line->Data[2], ':');
  });
  D.PushKey(kb::Esc);
  App.ExecuteObject(1);
}

TEST_F(CheckedLine, LeadingBlanksGoOnceDrawnWithoutTheFocus) {
  Make(AsciiChars(), TFieldKind::String);
  Line->SetData("   abc");
  D.PushAction([&] { EXPECT_EQ(Line->Data, "   abc"); });  // focused: kept
  D.PushKey(kb::Tab);
  D.PushAction([&] { EXPECT_EQ(Line->Data, "abc"); });
  D.PushKey(kb::Esc);
  App.ExecuteObject(1);
}

TEST(CheckedLineLength, DateAndTimeLinesHoldAtLeastEight) {
  EXPECT_EQ(TCheckedInputLine(TRect(0, 0, 10, 1), 5, DateChars(), TFieldKind::Date).MaxLen, 8);
  EXPECT_EQ(TCheckedInputLine(TRect(0, 0, 10, 1), 0, TimeChars(), TFieldKind::Time).MaxLen, 8);
  EXPECT_EQ(TCheckedInputLine(TRect(0, 0, 10, 1), 10, DateChars(), TFieldKind::Date).MaxLen, 10);
  EXPECT_EQ(TCheckedInputLine(TRect(0, 0, 10, 1), 5, AsciiChars(), TFieldKind::String).MaxLen, 5);
  EXPECT_EQ(TCheckedInputLine(TRect(0, 0, 10, 1), 999, AsciiChars(), TFieldKind::String).MaxLen,
            255);
}

}  // namespace
