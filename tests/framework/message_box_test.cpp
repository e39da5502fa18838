/*
 * Runs message boxes against a scripted screen driver and checks their layout, result, buttons and
 * size. A box that opens blocks its caller until it closes, so each test queues its input first:
 * where the picture matters, an action that reads the screen, then the key that ends the box. The
 * button cases need no input, since MakeMessageBox only builds the box, and the size cases just
 * calculate from a text and a desktop size.
 */
#include "framework/message_box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/button.h"
#include "tests/support/desktop_app.h"
#include "tests/support/param_names.h"

namespace {

// On 80x25 the desktop is 80x23 at screen row 1, so the 40x9 box sits at
// desktop (20, 7), screen (20, 8).
TEST(MessageBox, ErrorBoxLayoutAndResult) {
  TDesktopApp t;
  std::string box;
  // Must be queued ahead of Enter: the action runs while the box is still on the screen, and the
  // key then removes it.
  t.Driver->PushAction([&] { box = t.Driver->Text(TRect(20, 8, 60, 17)); });
  t.Driver->PushKey(kb::Enter);
  EXPECT_EQ(MessageBox(*t.App, "\x03 Falsches Datumsformat : DD.MM.JJ ", mfError | mfOKButton),
            cmOK);
  // The button covers box columns 15-24 on rows 6-7.
  EXPECT_EQ(box,
            "╔═[■]═══════════ Error ════════════════╗\n"
            "║                                      ║\n"
            "║   Falsches Datumsformat : DD.MM.JJ   ║\n"
            "║                                      ║\n"
            "║                                      ║\n"
            "║                                      ║\n"
            "║                 OK    ▄              ║\n"
            "║               ▀▀▀▀▀▀▀▀▀              ║\n"
            "╚══════════════════════════════════════╝");
  // Nothing is left behind on the desktop.
  EXPECT_EQ(t.Desktop().SubViews().size(), 1u);
}

TEST(MessageBox, LeadingCode3CentresAndEscCancels) {
  TDesktopApp t;
  std::string row;
  // The text area starts three columns and two rows inside the box at (20, 8) and is 40 - 6 = 34
  // columns wide.
  t.Driver->PushAction([&] { row = t.Driver->Text(TRect(23, 10, 57, 11)); });
  t.Driver->PushKey(kb::Esc);
  // Esc gives cmCancel even though the box has only an OK button, so a caller must expect both
  // results.
  EXPECT_EQ(MessageBox(*t.App, "\x03Kurz", mfInformation | mfOKButton), cmCancel);
  EXPECT_EQ(row, std::string(15, ' ') + "Kurz" + std::string(15, ' '));
}

TEST(MessageBox, TextGoesThroughFormatStr) {
  TDesktopApp t;
  std::string row;
  t.Driver->PushAction([&] { row = t.Driver->Text(TRect(23, 10, 57, 11)); });
  t.Driver->PushKey(kb::Enter);
  MessageBox(*t.App, "Datei %s fehlt", TFormatParams{std::string("a.txt")}, mfError | mfOKButton);
  // Without the leading code 3 the text starts at the left edge of its area.
  EXPECT_EQ(row.substr(0, 17), "Datei a.txt fehlt");
}

// One set of option flags with the box it must give. Lefts are columns within the box, and the
// three lists run in the same button order.
struct ButtonSetCase {
  uint16_t Options;
  std::string Title;
  std::vector<std::string> Buttons;
  std::vector<int> Lefts;
  std::vector<uint16_t> Commands;
};

class MessageBoxButtons : public ::testing::TestWithParam<ButtonSetCase> {};

TEST_P(MessageBoxButtons, TitlesOrderAndPlaces) {
  const ButtonSetCase& c = GetParam();
  auto box = MakeMessageBox(TRect(0, 0, 40, 9), "x", c.Options);
  EXPECT_EQ(box->Title, c.Title);
  std::vector<std::string> titles;
  std::vector<int> lefts;
  std::vector<uint16_t> commands;
  std::vector<TButton*> buttons;
  for (TView* v : box->SubViews()) {
    if (auto* b = dynamic_cast<TButton*>(v)) {
      buttons.push_back(b);
      titles.push_back(b->Title);
      lefts.push_back(b->Origin.X);
      commands.push_back(b->Command);
      EXPECT_EQ(b->GetBounds().Height(), 2);
      EXPECT_EQ(b->GetBounds().Width(), 10);
      EXPECT_EQ(b->Origin.Y, 6);
    }
  }
  EXPECT_EQ(titles, c.Buttons);
  EXPECT_EQ(lefts, c.Lefts);
  EXPECT_EQ(commands, c.Commands);
  // A box without button flags has no buttons, so front() would be invalid there. Otherwise the
  // first button is both the current and the default one.
  if (!buttons.empty()) {
    EXPECT_EQ(box->Current, buttons.front());
    EXPECT_EQ(buttons.front()->Flags & bfDefault, bfDefault);
  }
}

// Buttons are 10 wide with a gap of 2, centred as a group in 40 columns: two take 22, so they
// start at (40 - 22) / 2 = 9 and at 21. The titles also name the tests and so must differ from
// each other.
INSTANTIATE_TEST_SUITE_P(
    Sets, MessageBoxButtons,
    ::testing::Values(
        ButtonSetCase{mfError | mfOKButton, "Error", {"O~K~"}, {15}, {cmOK}},
        ButtonSetCase{
            mfWarning | mfOKCancel, "Warning", {"O~K~", "Cancel"}, {9, 21}, {cmOK, cmCancel}},
        ButtonSetCase{mfConfirmation | mfYesNoCancel,
                      "Confirm",
                      {"~Y~es", "~N~o", "Cancel"},
                      {3, 15, 27},
                      {cmYes, cmNo, cmCancel}},
        ButtonSetCase{mfInformation, "Information", {}, {}, {}}),
    [](const auto& p) { return test_support::NameFrom(p.param.Title); });

TEST(MessageBox, YesNoByHotKey) {
  TDesktopApp t;
  t.Driver->PushKey(kb::AltCode('N'));
  // Yes is the default button, so cmNo can only come from the hot key. The second box shows that a
  // plain lower-case letter works as well.
  EXPECT_EQ(MessageBox(*t.App->Desktop, "Weiter?", mfConfirmation | mfYesNoCancel), cmNo);
  t.Driver->PushText("y");
  EXPECT_EQ(MessageBox(*t.App->Desktop, "Weiter?", mfConfirmation | mfYesNoCancel), cmYes);
}

TEST(MessageBox, BiggerThanTheDesktopIsClippedNotBroken) {
  TDesktopApp t(30, 8);
  std::string screen;
  // The 40x9 box is larger than this whole screen, so the checks look for the texts anywhere
  // instead of at a fixed place.
  t.Driver->PushAction([&] { screen = t.Driver->Text(TRect(0, 0, 30, 8)); });
  t.Driver->PushKey(kb::Enter);
  EXPECT_EQ(MessageBox(*t.App, "\x03Hallo", mfError | mfOKButton), cmOK);
  EXPECT_NE(screen.find("OK"), std::string::npos);
  EXPECT_NE(screen.find("Hallo"), std::string::npos);
}

TEST(MessageBox, InsertInAppRunsOnTheApplication) {
  TDesktopApp t;
  bool onApp = false;
  // Looks at the application's current view while the box is open; once it has closed, the desktop
  // must be current again.
  t.Driver->PushAction([&] { onApp = dynamic_cast<TDialog*>(t.App->Current) != nullptr; });
  t.Driver->PushKey(kb::Enter);
  EXPECT_EQ(MessageBox(*t.App, "x", mfInsertInApp | mfOKButton), cmOK);
  EXPECT_TRUE(onApp);
  EXPECT_EQ(t.App->Current, t.App->Desktop);
}

TEST(MessageBox, AViewOutsideAProgramShowsNothing) {
  TDesktopApp t;
  const TView loose(TRect(0, 0, 10, 2));
  // The view has no owner that leads to a program, so the call returns at once. No key is queued
  // because nothing waits for one.
  EXPECT_EQ(MessageBox(loose, "x", mfOKButton), cmCancel);
  EXPECT_EQ(t.App->Current, t.App->Desktop);
}

}  // namespace

namespace {

TEST(MessageBoxSizeTest, ShortLinesFitOnOneRowLongTextsWrap) {
  const TPoint desktop{80, 23};
  // The box is the text plus 6 columns, but at least 40 wide: 34 characters just fit the minimum,
  // and the next text with 36 needs 42.
  EXPECT_EQ(MessageBoxSize(" Falsches Datumsformat : DD.MM.JJ ", desktop), (TPoint{40, 9}));
  EXPECT_EQ(MessageBoxSize(" Falsches Uhrzeitformat :  HH:MM:SS ", desktop), (TPoint{42, 9}));
  // The literal is split because D is a hex digit and would otherwise become part of the escape.
  EXPECT_EQ(MessageBoxSize("\x03"
                           "Datei nicht gefunden",
                           desktop),
            (TPoint{40, 9}));
  // A text this long is left to wrap in the standard box, although 76 columns would fit the
  // desktop.
  EXPECT_EQ(MessageBoxSize(std::string(70, 'x'), desktop), (TPoint{40, 9}));
  // The minimum size holds even on a desktop narrower than the box.
  EXPECT_EQ(MessageBoxSize(std::string(45, 'x'), TPoint{30, 10}), (TPoint{40, 9}));
}

}  // namespace
