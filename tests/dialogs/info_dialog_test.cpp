/*
 * Checks the info dialog in three stages: where it puts its button and text, how it turns a
 * message into marked lines, and how it behaves while shown. Layout and text need no event loop
 * and use a fake host. The tests that show the dialog queue their events first and then execute
 * it, so their checks run from inside the modal loop. The stored text keeps its variable marks,
 * and the view that displays it exists only during a showing.
 */
#include "dialogs/info_dialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "framework/static_text.h"
#include "tests/support/fake_script_host.h"
#include "tests/support/host_app.h"
#include "tests/support/param_names.h"

namespace {

// The expected rectangles count from the dialog's own corner. The text area runs from (3, 2) to (W
// - 3, H - 4), the button fills rows H - 3 to H - 1 and is centred: for 40 columns it is 14 wide
// and starts at (40 - 14) / 2 = 13. At 20 columns it shrinks to 12.
struct InfoGeometry {
  int W, H;
  TRect Button;
  TRect Text;
};

class InfoLayout : public ::testing::TestWithParam<InfoGeometry> {};

TEST_P(InfoLayout, PlacesButtonAndTextArea) {
  TFakeScriptHost host;
  const InfoGeometry& g = GetParam();
  // Placed away from the origin, so a position taken from the desktop instead of the dialog would
  // show up.
  TInfoDialog dialog(host, TRect(10, 5, 10 + g.W, 5 + g.H), "Info", "Text");
  const auto* button = FindButton(dialog, "~O~K");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->GetBounds(), g.Button);
  EXPECT_EQ(button->Command, cmOK);
  EXPECT_EQ(dialog.TextBounds, g.Text);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, InfoLayout,
    ::testing::Values(InfoGeometry{80, 23, TRect(33, 20, 47, 22), TRect(3, 2, 77, 19)},
                      InfoGeometry{40, 10, TRect(13, 7, 27, 9), TRect(3, 2, 37, 6)},
                      InfoGeometry{30, 10, TRect(8, 7, 22, 9), TRect(3, 2, 27, 6)},
                      InfoGeometry{20, 8, TRect(4, 5, 16, 7), TRect(3, 2, 17, 4)}),
    test_support::TBySize());

TEST(InfoText, EveryLineStartsCentredAndLongTextsAreCut) {
  TFakeScriptHost host;
  // The expected literal is split because A and B are hex digits: written in one piece they would
  // become part of the \x03 escape.
  EXPECT_EQ(TInfoDialog(host, TRect(0, 0, 40, 10), "", "A|B").Text,
            "\x03"
            "A\r\x03"
            "B");
  EXPECT_EQ(TInfoDialog(host, TRect(0, 0, 40, 10), "", "").Text, "\x03");
  // The limit of 255 includes the leading centring mark, so 254 of the 300 characters remain.
  EXPECT_EQ(TInfoDialog(host, TRect(0, 0, 40, 10), "", std::string(300, 'x')).Text.size(), 255u);
}

class InfoShowing : public ::testing::Test {
 protected:
  THostApp App;
  // Shows object 1 once; check runs while it is open.
  void Show(const std::function<void()>& check, uint16_t closeKey = kb::Enter) {
    // Both events are queued before the object runs, since ExecuteObject returns only after the
    // dialog has closed.
    App.Screen().PushAction(check);
    App.Screen().PushKey(closeKey);
    App.ExecuteObject(1);
  }
};

TEST_F(InfoShowing, ShowsEachVariableValueOfItsShowing) {
  auto* info = App.Store(1, std::make_unique<TInfoDialog>(App, TRect(0, 0, 40, 10), "Info",
                                                          "Wert: %%3|100 % sicher|%d %5s %%x"));
  // The bar in the value must show as a bar: a message is split into lines before the variables
  // are put in.
  App.Vars().Set(3, "alt|neu");
  Show([&] {
    const std::string screen = App.ScreenText();
    EXPECT_NE(screen.find("Wert: alt|neu"), std::string::npos) << screen;
    EXPECT_NE(screen.find("100 % sicher"), std::string::npos) << screen;
    // Format marks get no parameters: they show as written.
    EXPECT_NE(screen.find("%d %5s %%x"), std::string::npos) << screen;
  });
  App.Vars().Set(3, "zweiter");
  Show([&] { EXPECT_NE(App.ScreenText().find("Wert: zweiter"), std::string::npos); }, kb::Esc);
  // Both showings left the mark %%3 in the text. If the value were written into it, the second
  // showing could not have picked up "zweiter".
  EXPECT_EQ(info->Text,
            "\x03Wert: %%3\r\x03"
            "100 % sicher\r\x03%d %5s %%x");
}

TEST_F(InfoShowing, CentresEachLineInTheTextArea) {
  App.Store(1, std::make_unique<TInfoDialog>(App, TRect(0, 0, 40, 10), "", "ab|abcd"));
  // Desktop row 0 is screen row 1; the text area starts at column 3, row 2.
  Show([&] {
    // The area is 34 columns wide, so "ab" leaves 32 blanks, 16 on each side, and "abcd" leaves
    // 30, 15 on each side. The centring mark itself takes no column.
    EXPECT_EQ(App.Screen().Text(TRect(3, 3, 37, 4)),
              std::string(16, ' ') + "ab" + std::string(16, ' '));
    EXPECT_EQ(App.Screen().Text(TRect(3, 4, 37, 5)),
              std::string(15, ' ') + "abcd" + std::string(15, ' '));
  });
}

TEST_F(InfoShowing, TextViewExistsOnlyWhileShown) {
  auto* info = App.Store(1, std::make_unique<TInfoDialog>(App, TRect(0, 0, 40, 10), "", "Hallo"));
  Show([&] { EXPECT_EQ(CountViews<TStaticText>(*info), 1); });
  // The second showing would count two views if the first had left its own behind.
  Show([&] { EXPECT_EQ(CountViews<TStaticText>(*info), 1); });
  EXPECT_EQ(CountViews<TStaticText>(*info), 0);
  EXPECT_EQ(CountViews<TButton>(*info), 1);
  // After the run the dialog belongs to no group again, so it can be executed once more.
  EXPECT_EQ(info->Owner, nullptr);
}

// The button closes with cmOK by Enter, its hot key or a click; Esc and the
// close icon close with cmCancel. The 40 x 10 window sits at the desktop's
// origin: its button on screen row 8, the close icon at (3, 1).
struct InfoClose {
  const char* Name;
  std::function<void(THeadlessDriver&)> Push;
  uint16_t Result;
};

class InfoClosing : public ::testing::TestWithParam<InfoClose> {};

TEST_P(InfoClosing, EndsWithItsCommand) {
  const InfoClose& c = GetParam();
  THostApp app;
  TInfoDialog info(app, TRect(0, 0, 40, 10), "", "Hallo");
  // Queued before ExecView, which blocks until the dialog ends.
  c.Push(app.Screen());
  EXPECT_EQ(app.Desktop->ExecView(&info), c.Result) << c.Name;
  // An event left over would mean that the dialog closed before it had read its whole script.
  EXPECT_TRUE(app.Screen().ScriptEmpty()) << c.Name;
}

INSTANTIATE_TEST_SUITE_P(
    Ways, InfoClosing,
    ::testing::Values(
        InfoClose{"Enter", [](THeadlessDriver& d) { d.PushKey(kb::Enter); }, cmOK},
        InfoClose{"AltO", [](THeadlessDriver& d) { d.PushKey(kb::AltCode('O')); }, cmOK},
        InfoClose{"Click", [](THeadlessDriver& d) { d.PushClick(18, 8); }, cmOK},
        InfoClose{"Esc", [](THeadlessDriver& d) { d.PushKey(kb::Esc); }, cmCancel},
        InfoClose{"CloseIcon", [](THeadlessDriver& d) { d.PushClick(3, 1); }, cmCancel}),
    [](const auto& p) { return std::string(p.param.Name); });

}  // namespace
