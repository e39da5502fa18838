/*
 * Shows a TConfirmDialog on a headless screen and checks its look, its outcome and the answer it
 * stores. The fixture keeps the dialog in the application as object 1; each run queues its input
 * first and then executes that object.
 */
#include "dialogs/confirm_dialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/host_app.h"
#include "tests/support/param_names.h"

namespace {

const TRect kBounds(10, 5, 50, 15);

struct ConfirmTest : testing::Test {
  // The bar in the text starts a new line, and the answer goes to variable 4.
  ConfirmTest() {
    Dialog = App.Store(
        1, std::make_unique<TConfirmDialog>(App, kBounds, "Sicherung", "%%1|überschreiben?", 4));
  }
  THostApp App;
  TConfirmDialog* Dialog = nullptr;
};

TEST_F(ConfirmTest, LooksLikeAnInformationWindowWithTwoAnswers) {
  // Set after the dialog was built: the reference is expanded when the dialog is shown.
  App.Vars().Set(1, "daten.bak");
  std::string shown;
  App.Screen().PushAction([&] { shown = App.Screen().Text(TRect(10, 6, 50, 16)); });
  App.Screen().PushKey(kb::Enter);
  App.ExecuteObject(1);
  // The desktop starts on row 1: the window's rows are screen rows 6 to 15.
  EXPECT_EQ(shown,
            "╔═[■]═════════ Sicherung ══════════════╗\n"
            "║                                      ║\n"
            "║              daten.bak               ║\n"
            "║            überschreiben?            ║\n"
            "║                                      ║\n"
            "║                                      ║\n"
            "║                                      ║\n"
            "║       Ja    ▄            Nein   ▄    ║\n"
            "║    ▀▀▀▀▀▀▀▀▀▀          ▀▀▀▀▀▀▀▀▀▀    ║\n"
            "╚══════════════════════════════════════╝")
      << shown;
}

TEST_F(ConfirmTest, OnlyJaGoesOnAndTheAnswerIsStored) {
  struct Case {
    const char* name;
    std::function<void(THeadlessDriver&)> answer;
    std::string stored;
    TOutcome outcome;
  };
  // Ja has the focus at first, so Enter accepts and Tab must move to Nein before Enter refuses.
  // The click lands on the close icon, 3 columns from the left edge and one row lower because of
  // the menu bar.
  const Case cases[] = {
      {"Enter", [](THeadlessDriver& d) { d.PushKey(kb::Enter); }, "J", TOutcome::Done},
      {"Alt-J", [](THeadlessDriver& d) { d.PushKey(kb::AltCode('J')); }, "J", TOutcome::Done},
      {"Alt-N", [](THeadlessDriver& d) { d.PushKey(kb::AltCode('N')); }, "N", TOutcome::Cancelled},
      {"Tab Enter",
       [](THeadlessDriver& d) {
         d.PushKey(kb::Tab);
         d.PushKey(kb::Enter);
       },
       "N", TOutcome::Cancelled},
      {"Esc", [](THeadlessDriver& d) { d.PushKey(kb::Esc); }, "N", TOutcome::Cancelled},
      {"close icon", [](THeadlessDriver& d) { d.PushClick(kBounds.A.X + 3, kBounds.A.Y + 1); }, "N",
       TOutcome::Cancelled},
  };
  for (const Case& c : cases) {
    // A value that is neither answer, so a run that stores nothing is noticed.
    App.Vars().Set(4, "alt");
    c.answer(App.Screen());
    EXPECT_EQ(App.ExecuteObject(1), c.outcome) << c.name;
    EXPECT_EQ(App.Vars().Get(4), c.stored) << c.name;
    // Input left over would run into the next case.
    EXPECT_TRUE(App.Screen().ScriptEmpty()) << c.name;
  }
}

TEST(ConfirmWithoutVariable, StoresNothing) {
  THostApp app;
  app.Store(1, std::make_unique<TConfirmDialog>(app, kBounds, "", "Weiter?", -1));
  // With -1 as the variable number the refusal is reported only by the outcome, and this value
  // must survive.
  app.Vars().Set(0, "x");
  app.Screen().PushKey(kb::Esc);
  EXPECT_EQ(app.ExecuteObject(1), TOutcome::Cancelled);
  EXPECT_EQ(app.Vars().Get(0), "x");
}

}  // namespace
