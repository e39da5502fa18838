/*
 * Checks how push buttons draw themselves and turn keys, hot letters and mouse clicks into
 * commands. A test first queues its input on the scripted driver, then Run() executes the dialog
 * modally, plays the queue and returns the command that ended it. Actions queued between two
 * inputs look at the screen while the dialog is still running. Tests that check only drawing or
 * focus insert the dialog into the desktop themselves and delete it again at the end, because the
 * fixture owns it.
 */
#include "framework/button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/dialog.h"
#include "tests/support/desktop_app.h"

namespace {

// A focusable view that eats printable keys, as an input line does.
class TKeyEater : public TView {
 public:
  explicit TKeyEater(const TRect& r) : TView(r) { Options |= ofSelectable; }
  void HandleEvent(TEvent& e) override {
    TView::HandleEvent(e);
    // Codes below 32 are left alone, so control keys such as Esc still get past this view to the
    // dialog.
    if (e.What == evKeyDown && e.KeyDown.CharCode() >= 32) {
      Eaten += static_cast<char>(e.KeyDown.CharCode());
      // Clearing the event marks it as handled; otherwise the same letter could go on to a button
      // as its hot letter.
      ClearEvent(e);
    }
  }
  std::string Eaten;
};

// A view that notes the broadcasts it gets.
class TListener : public TView {
 public:
  explicit TListener(const TRect& r) : TView(r) { EventMask |= evBroadcast; }
  void HandleEvent(TEvent& e) override {
    if (e.What == evBroadcast) Heard.push_back(e.Message.Command);
  }
  std::vector<uint16_t> Heard;
};

// A dialog (0,0)-(30,8) on the desktop of an 80x25 screen with "O~K~"
// (cmYes, default) at (2,2) and "~Z~urück" (cmNo) at (16,2), both 12x2; the
// OK button has the focus. Screen coordinates are one row lower.
class ButtonTest : public ::testing::Test {
 protected:
  ButtonTest() {
    auto d = std::make_unique<TDialog>(TRect(0, 0, 30, 8), "Test");
    // The raw pointer is taken before the move at the end; moving the unique_ptr does not move the
    // dialog, so it stays valid.
    Dialog = d.get();
    Ok = Dialog->Insert(std::make_unique<TButton>(TRect(2, 2, 14, 4), "O~K~", cmYes, bfDefault));
    Back =
        Dialog->Insert(std::make_unique<TButton>(TRect(16, 2, 28, 4), "~Z~urück", cmNo, bfNormal));
    // An inserted selectable view takes the focus, so it is on the second button here; one step on
    // wraps round to OK.
    Dialog->SelectNext(false);
    Owned = std::move(d);
  }
  uint16_t Run() { return t.Desktop().ExecView(Dialog); }

  // Declared first and so destroyed last: the dialog goes while the application still exists.
  TDesktopApp t;
  std::unique_ptr<TDialog> Owned;
  TDialog* Dialog = nullptr;
  TButton* Ok = nullptr;
  TButton* Back = nullptr;
};

TEST_F(ButtonTest, DrawsTitleShadowAndColours) {
  t.Desktop().InsertView(Dialog);
  auto& s = t.Paint();
  // The last column and the lower row are shadow, so the title is centred in 11 cells: (11 - 2) /
  // 2 = 4 blanks before "OK", (11 - 6) / 2 = 2 before "Zurück". That puts the hot letters at
  // columns 2 + 4 + 1 = 7 and 16 + 2 = 18.
  EXPECT_EQ(s.Text(TRect(2, 3, 14, 4)), "    OK     ▄");
  EXPECT_EQ(s.Text(TRect(2, 4, 14, 5)), " ▀▀▀▀▀▀▀▀▀▀▀");
  EXPECT_EQ(s.Text(TRect(16, 3, 28, 4)), "  Zurück   ▄");
  EXPECT_EQ(s.AttrAt(2, 3), 0x2F);   // focused
  EXPECT_EQ(s.AttrAt(7, 3), 0x2E);   // hot letter
  EXPECT_EQ(s.AttrAt(13, 3), 0x70);  // shadow
  EXPECT_EQ(s.AttrAt(2, 4), 0x70);
  EXPECT_EQ(s.AttrAt(16, 3), 0x20);  // normal
  EXPECT_EQ(s.AttrAt(18, 3), 0x2E);
  t.Desktop().Delete(Dialog);
}

TEST_F(ButtonTest, LeftJustifiedTitleStartsAfterOneBlank) {
  Dialog->Insert(std::make_unique<TButton>(TRect(2, 5, 14, 7), "~L~inks", cmOK, bfLeftJust));
  t.Desktop().InsertView(Dialog);
  EXPECT_EQ(t.Paint().Text(TRect(2, 6, 14, 7)), " Links     ▄");
  t.Desktop().Delete(Dialog);
}

TEST_F(ButtonTest, FocusedNormalButtonTakesOverTheDefaultRole) {
  // Inserting is enough to focus the eater; no Select() is needed.
  auto* eater = Dialog->Insert(std::make_unique<TKeyEater>(TRect(2, 5, 10, 6)));
  t.Desktop().InsertView(Dialog);
  // Focus on a non-button: OK is drawn as the default button.
  EXPECT_EQ(Dialog->Current, eater);
  EXPECT_TRUE(Ok->AmDefault);
  EXPECT_EQ(t.Paint().AttrAt(2, 3), 0x2B);
  Back->Select();
  EXPECT_FALSE(Ok->AmDefault);
  EXPECT_TRUE(Back->AmDefault);
  EXPECT_EQ(t.Paint().AttrAt(2, 3), 0x20);
  eater->Select();
  EXPECT_TRUE(Ok->AmDefault);
  EXPECT_FALSE(Back->AmDefault);
  t.Desktop().Delete(Dialog);
}

TEST_F(ButtonTest, EnterPressesTheDefaultOrTheFocusedButton) {
  t.Driver->PushKey(kb::Enter);
  EXPECT_EQ(Run(), cmYes);
  // The dialog object is reused, so the focus set here still holds in the second run.
  Back->Select();
  t.Driver->PushKey(kb::Enter);
  EXPECT_EQ(Run(), cmNo);
}

TEST_F(ButtonTest, SpacePressesTheFocusedButton) {
  Back->Select();
  t.Driver->PushKey(kb::Space);
  EXPECT_EQ(Run(), cmNo);
}

TEST_F(ButtonTest, AltLetterPressesEvenPastAFocusedInputView) {
  auto* eater = Dialog->Insert(std::make_unique<TKeyEater>(TRect(2, 5, 10, 6)));
  t.Driver->PushKey(kb::AltCode('Z'));
  EXPECT_EQ(Run(), cmNo);
  EXPECT_EQ(eater->Eaten, "");
}

TEST_F(ButtonTest, PlainLetterOnlyWhenTheFocusedViewLeavesIt) {
  auto* eater = Dialog->Insert(std::make_unique<TKeyEater>(TRect(2, 5, 10, 6)));
  t.Driver->PushText("z");
  // Esc ends the run only if "z" was eaten; had the button got the letter, the run would have
  // returned cmNo.
  t.Driver->PushKey(kb::Esc);
  EXPECT_EQ(Run(), cmCancel);
  EXPECT_EQ(eater->Eaten, "z");
  Ok->Select();
  t.Driver->PushText("z");
  EXPECT_EQ(Run(), cmNo);
}

// "~Ä~ndern" has its hot letter on a button as in a menu: typed ä or Ä.
TEST_F(ButtonTest, AnUmlautIsAHotLetterToo) {
  auto* change =
      Dialog->Insert(std::make_unique<TButton>(TRect(2, 5, 14, 7), "~Ä~ndern", cmOK, bfNormal));
  Ok->Select();
  for (const char* typed : {"ä", "Ä"}) {
    t.Driver->PushText(typed);
    EXPECT_EQ(Run(), cmOK) << typed;
  }
  EXPECT_NE(change, nullptr);
}

TEST_F(ButtonTest, MousePressDrawsShiftedAndReleaseInsidePresses) {
  t.Driver->PushMouse(evMouseDown, 20, 3);
  std::string pressedTop, pressedShadow;
  // The action runs between press and release and so sees the button held down.
  t.Driver->PushAction([&] {
    pressedTop = t.Driver->Text(TRect(16, 3, 28, 4));
    pressedShadow = t.Driver->Text(TRect(16, 4, 28, 5));
  });
  t.Driver->PushMouse(evMouseUp, 21, 3);
  EXPECT_EQ(Run(), cmNo);
  // Held down, the title moves one cell to the right, from 2 to 3 leading blanks, and both parts
  // of the shadow disappear.
  EXPECT_EQ(pressedTop, "   Zurück   ");
  EXPECT_EQ(pressedShadow, "            ");
}

TEST_F(ButtonTest, ReleaseOutsideDoesNotPress) {
  t.Drag(TPoint{20, 3}, TPoint{20, 6});
  t.Driver->PushKey(kb::Esc);
  EXPECT_EQ(Run(), cmCancel);
  // Neither the shadow column nor the shadow row count as the button.
  t.Driver->PushClick(27, 3);
  t.Driver->PushClick(20, 4);
  t.Driver->PushKey(kb::Esc);
  EXPECT_EQ(Run(), cmCancel);
}

TEST_F(ButtonTest, DisabledCommandGreysAndBlocksTheButton) {
  t.App->DisableCommand(cmYes);
  t.Driver->PushAction([&] { EXPECT_EQ(t.Driver->AttrAt(5, 3), 0x78); });
  t.Driver->PushKey(kb::AltCode('K'));
  t.Driver->PushKey(kb::Enter);
  // Hot letter, Enter and click are all tried before Esc, so cmCancel shows that none of them
  // pressed the button.
  t.Driver->PushClick(5, 3);
  t.Driver->PushKey(kb::Esc);
  EXPECT_EQ(Run(), cmCancel);
  t.App->EnableCommand(cmYes);
  t.Driver->PushAction([&] { EXPECT_EQ(t.Driver->AttrAt(5, 3), 0x2F); });
  t.Driver->PushKey(kb::Enter);
  EXPECT_EQ(Run(), cmYes);
}

TEST(ButtonBroadcast, BroadcastFlagSendsTheCommandToTheOwner) {
  TDesktopApp t;
  TDialog d(TRect(0, 0, 30, 8), "");
  auto* listener = d.Insert(std::make_unique<TListener>(TRect(1, 1, 2, 2)));
  auto* b = d.Insert(std::make_unique<TButton>(TRect(2, 2, 14, 4), "~G~o", 1000, bfBroadcast));
  // Pressed directly, without a modal loop: the command travels through the owner to the listener.
  b->Press();
  ASSERT_FALSE(listener->Heard.empty());
  EXPECT_EQ(listener->Heard.back(), 1000);
}

}  // namespace
