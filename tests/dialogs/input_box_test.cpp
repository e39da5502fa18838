/*
 * Checks the input box from its layout and type table up to complete runs with typed text. The
 * type chooses the allowed characters, the kind of check and the kind stored with the variable. OK
 * checks the line and then writes it to the variable; a failed check shows an error box and keeps
 * the form open, and a cancel leaves the variable alone. The input line belongs to the dialog and
 * keeps its text between runs, which several tests use by executing the same object twice.
 */
#include "dialogs/input_box.h"

#include <gtest/gtest.h>

#include <memory>

#include "dialogs/checked_input_line.h"
#include "framework/label.h"
#include "platform/clock.h"
#include "tests/support/fake_script_host.h"
#include "tests/support/host_app.h"
#include "tests/support/param_names.h"

namespace {

// Prompt and line span columns 4 to W - 4 on rows 2 and 3, the buttons take rows H - 3 to H - 1.
// The cancel button repeats OK half a width further right: at 50 columns OK starts at 5 and the
// other at 5 + 25 = 30.
struct BoxGeometry {
  int W, H;
  TRect Prompt, Line, Ok, Cancel;
};

class InputBoxLayout : public ::testing::TestWithParam<BoxGeometry> {};

TEST_P(InputBoxLayout, PlacesPromptLineAndButtons) {
  TFakeScriptHost host;
  const BoxGeometry& g = GetParam();
  TInputBoxDialog box(host, TRect(0, 0, g.W, g.H), "Titel", "~N~ame", 20, "STRING", 1);
  TLabel* label = nullptr;
  // The dialog has no member for its label, so it is searched for among the subviews.
  for (TView* v : box.SubViews())
    if (auto* l = dynamic_cast<TLabel*>(v)) label = l;
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->GetBounds(), g.Prompt);
  // This link is what lets the label's hot key and a click on it focus the line.
  EXPECT_EQ(label->Link, box.Line);
  EXPECT_EQ(box.Line->GetBounds(), g.Line);
  ASSERT_NE(FindButton(box, "~O~K"), nullptr);
  ASSERT_NE(FindButton(box, "~A~bbruch"), nullptr);
  EXPECT_EQ(FindButton(box, "~O~K")->GetBounds(), g.Ok);
  EXPECT_EQ(FindButton(box, "~A~bbruch")->GetBounds(), g.Cancel);
  EXPECT_EQ(box.Current, box.Line);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, InputBoxLayout,
    ::testing::Values(BoxGeometry{80, 23, TRect(4, 2, 76, 3), TRect(4, 3, 76, 4),
                                  TRect(12, 20, 27, 22), TRect(52, 20, 67, 22)},
                      BoxGeometry{50, 10, TRect(4, 2, 46, 3), TRect(4, 3, 46, 4),
                                  TRect(5, 7, 19, 9), TRect(30, 7, 44, 9)},
                      BoxGeometry{40, 8, TRect(4, 2, 36, 3), TRect(4, 3, 36, 4), TRect(4, 5, 15, 7),
                                  TRect(24, 5, 35, 7)}),
    test_support::TBySize());

struct TypeCase {
  std::string Type;
  // A function instead of the set itself, so the set is fetched when the test runs and not while
  // the parameter table is built.
  const TCharSet& (*Chars)();
  TFieldKind Kind;
  TVarKind VarKind;
  bool AnyText = false;
};

class InputBoxTypes : public ::testing::TestWithParam<TypeCase> {};

// The box is built with length 5, which holds for the string kinds; date and time use 8 instead.
// The type is compared exactly: lower-case "date" falls back to the plain string settings, as
// "WINDOW" does.
TEST_P(InputBoxTypes, PickSetKindAndVariableKind) {
  TFakeScriptHost host;
  const TypeCase& c = GetParam();
  TInputBoxDialog box(host, TRect(0, 0, 40, 8), "", "", 5, c.Type, 1);
  EXPECT_EQ(box.Line->Chars, c.Chars()) << c.Type;
  EXPECT_EQ(box.Line->Kind, c.Kind) << c.Type;
  EXPECT_EQ(box.VarKind, c.VarKind) << c.Type;
  EXPECT_EQ(box.Line->AnyText, c.AnyText) << c.Type;
  EXPECT_EQ(box.Line->MaxLen, c.Kind == TFieldKind::String ? 5 : 8) << c.Type;
}

INSTANTIATE_TEST_SUITE_P(
    Types, InputBoxTypes,
    ::testing::Values(TypeCase{"STRING", AsciiChars, TFieldKind::String, TVarKind::Text},
                      TypeCase{"TIME", TimeChars, TFieldKind::Time, TVarKind::Text},
                      TypeCase{"DATE", DateChars, TFieldKind::Date, TVarKind::Text},
                      TypeCase{"PATH", PathChars, TFieldKind::String, TVarKind::PathName},
                      TypeCase{"FILE", FileNameChars, TFieldKind::String, TVarKind::FileName},
                      TypeCase{"FILEMASK", FileMaskChars, TFieldKind::String, TVarKind::FileMask},
                      TypeCase{"TEXT", AsciiChars, TFieldKind::String, TVarKind::Text, true},
                      TypeCase{"WINDOW", AsciiChars, TFieldKind::String, TVarKind::Text},
                      TypeCase{"date", AsciiChars, TFieldKind::String, TVarKind::Text}),
    [](const auto& p) { return test_support::NameFrom(p.param.Type); });

class InputBoxRun : public ::testing::Test {
 protected:
  THostApp App;
  // Refers into App and therefore has to be declared after it.
  THeadlessDriver& D = App.Screen();

  TInputBoxDialog* Box(const std::string& type, int var, int len = 20) {
    // App owns the box under number 1, the number the tests execute; the returned pointer is for
    // looking into it.
    return App.Store(1, std::make_unique<TInputBoxDialog>(App, TRect(0, 0, 50, 10), "Eingabe",
                                                          "~W~ert", len, type, var));
  }
  bool ScreenShows(const std::string& s) { return App.ScreenText().find(s) != std::string::npos; }
};

TEST_F(InputBoxRun, OkStoresTheTypedTextWithItsKind) {
  Box("FILE", 7);
  // The blank and the colon are not in the file name set and are dropped while typing, which
  // leaves "abc.txt".
  D.PushText("a b:c.txt");
  D.PushKey(kb::Enter);
  App.ExecuteObject(1);
  EXPECT_EQ(App.Vars().Get(7), "abc.txt");
  EXPECT_EQ(App.Vars().Kind(7), TVarKind::FileName);
}

TEST_F(InputBoxRun, InvalidDateIsReportedThenCorrected) {
  auto* box = Box("DATE", 4);
  App.Vars().Set(4, "alt");
  // Puts the text straight into the line, past the keyboard, so the check on OK is the first to
  // see the bad date.
  box->Line->SetData("1.2.93");
  D.PushKey(kb::Enter);
  D.PushAction([&] {
    EXPECT_TRUE(ScreenShows("Falsches Datumsformat : DD.MM.JJ"));
    // The old value still stands while the error box is open: nothing is stored before the check
    // has passed.
    EXPECT_EQ(App.Vars().Get(4), "alt");
  });
  D.PushKey(kb::Enter);  // closes the error box; the form is open again
  D.PushAction([&] {
    EXPECT_TRUE(box->GetState(sfModal));
    EXPECT_FALSE(ScreenShows("Falsches"));
  });
  // Clearing refills the date at once; the cursor stays in front of it,
  // so the typed parts are the ones the check takes.
  D.PushKey(kb::CtrlY);
  D.PushText("01.02.93");
  D.PushKey(kb::Enter);
  App.ExecuteObject(1);
  EXPECT_EQ(App.Vars().Get(4), "01.02.93");
  EXPECT_EQ(App.Vars().Kind(4), TVarKind::Text);
}

// Here the bad date comes from the keyboard. A second error box would still be on the screen after
// the one Enter, and the next action would find it.
TEST_F(InputBoxRun, TypedInvalidDateGivesOneErrorBoxThatEnterCloses) {
  Box("DATE", 4);
  D.PushText("1.2.93");
  D.PushKey(kb::Enter);
  D.PushAction([&] { EXPECT_TRUE(ScreenShows("Falsches Datumsformat : DD.MM.JJ")); });
  D.PushKey(kb::Enter);
  D.PushAction([&] { EXPECT_FALSE(ScreenShows("Falsches")); });
  D.PushKey(kb::Esc);
  App.ExecuteObject(1);
  EXPECT_EQ(App.Vars().Get(4), "");
}

TEST_F(InputBoxRun, InvalidDateThenCancelKeepsTheVariable) {
  auto* box = Box("DATE", 4);
  App.Vars().Set(4, "alt");
  box->Line->SetData("1.02.93");
  D.PushKey(kb::Enter);
  D.PushKey(kb::Enter);  // closes the error box
  D.PushKey(kb::Esc);
  App.ExecuteObject(1);
  EXPECT_EQ(App.Vars().Get(4), "alt");
  // The failed check normalised the line, and the line keeps it.
  EXPECT_EQ(box->Line->Data, "1.0293");
}

// An empty date line fills itself with today's date, so Enter alone stores it. Once the line holds
// a text, later showings leave that text as it is.
TEST_F(InputBoxRun, DateFormShowsTodayFirstAndKeepsItsTextAfterCancel) {
  auto* box = Box("DATE", 2);
  D.PushKey(kb::Enter);
  App.ExecuteObject(1);
  EXPECT_EQ(App.Vars().Get(2), TodayText());

  box->Line->SetData("31.12.99");
  D.PushKey(kb::Esc);
  App.ExecuteObject(1);
  D.PushAction([&] { EXPECT_TRUE(ScreenShows("31.12.99")); });
  D.PushKey(kb::Esc);
  App.ExecuteObject(1);
  // Neither of the two cancelled runs changed the value stored by the first one.
  EXPECT_EQ(App.Vars().Get(2), TodayText());
}

TEST_F(InputBoxRun, WithoutAVariableTheFormWorksAndStoresNothing) {
  Box("STRING", -1);
  // Confirming with OK matters here: the store step is reached and has to skip the number -1.
  D.PushText("x");
  D.PushKey(kb::Enter);
  App.ExecuteObject(1);
  for (int i = 0; i < TVariables::kCount; ++i) EXPECT_EQ(App.Vars().Get(i), "") << i;
}

// With a length of 0 each typed character is refused, but OK still stores the line, so the old
// value is replaced by an empty text.
TEST_F(InputBoxRun, StringWithoutLenAcceptsNothing) {
  Box("STRING", 3, 0);
  App.Vars().Set(3, "alt");
  D.PushText("abc");
  D.PushKey(kb::Enter);
  App.ExecuteObject(1);
  EXPECT_EQ(App.Vars().Get(3), "");
}

// The 50 x 10 form sits at the desktop's origin: the prompt on screen row 3,
// the line on row 4, the buttons on row 8 (OK from column 5, "~A~bbruch"
// from column 30).
TEST_F(InputBoxRun, LabelHotKeyAndClickFocusTheLine) {
  auto* box = Box("STRING", 1);
  // Moves the focus off the line first; otherwise the checks after the hot key and the click would
  // hold without either of them working.
  D.PushKey(kb::Tab);
  D.PushAction([&] { EXPECT_NE(box->Current, box->Line); });
  D.PushKey(kb::AltCode('W'));
  D.PushAction([&] { EXPECT_EQ(box->Current, box->Line); });
  D.PushKey(kb::Tab);
  D.PushClick(6, 3);
  D.PushAction([&] { EXPECT_EQ(box->Current, box->Line); });
  D.PushKey(kb::Esc);
  App.ExecuteObject(1);
}

TEST_F(InputBoxRun, ButtonHotKeysConfirmAndCancel) {
  Box("STRING", 1);
  D.PushText("erst");
  D.PushKey(kb::AltCode('A'));
  App.ExecuteObject(1);
  EXPECT_EQ(App.Vars().Get(1), "");
  // Nothing is typed in this run: the text stored is the one the cancelled run left in the line.
  D.PushKey(kb::AltCode('O'));
  App.ExecuteObject(1);
  EXPECT_EQ(App.Vars().Get(1), "erst");
}

// Clicking OK moves the focus off a line typed in; the check on OK still
// reports a bad date once, not a second time for the focus change.
TEST_F(InputBoxRun, ClickOnOkWithABadDateReportsOnce) {
  Box("DATE", 4);
  D.PushText("1.2.93");
  // Column 8 lies inside the OK button, which covers columns 5 to 18.
  D.PushClick(8, 8);
  D.PushAction([&] { EXPECT_TRUE(ScreenShows("Falsches Datumsformat : DD.MM.JJ")); });
  D.PushKey(kb::Enter);
  D.PushAction([&] { EXPECT_FALSE(ScreenShows("Falsches")); });
  D.PushKey(kb::Esc);
  App.ExecuteObject(1);
  EXPECT_EQ(App.Vars().Get(4), "");
}

TEST_F(InputBoxRun, TimeWithShortLenStillTakesEightCharacters) {
  // The length of 5 would cut the time to "12:30".
  Box("TIME", 5, 5);
  D.PushText("12:30:45");  // replaces the current time, which is selected
  D.PushKey(kb::Enter);
  App.ExecuteObject(1);
  EXPECT_EQ(App.Vars().Get(5), "12:30:45");
}

TEST_F(InputBoxRun, TypedTextIsShownAgainAfterCancel) {
  auto* box = Box("STRING", 6);
  D.PushText("Entwurf");
  D.PushKey(kb::Esc);
  App.ExecuteObject(1);
  // The line begins at column 4 with a blank, so the seven letters stand in columns 5 to 11.
  D.PushAction([&] { EXPECT_EQ(App.Screen().Text(TRect(5, 4, 12, 5)), "Entwurf"); });
  D.PushKey(kb::Esc);
  App.ExecuteObject(1);
  EXPECT_EQ(box->Line->Data, "Entwurf");
  EXPECT_EQ(App.Vars().Get(6), "");
}

}  // namespace
