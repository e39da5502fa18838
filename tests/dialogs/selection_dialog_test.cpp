/*
 * Checks the selection dialog: its layout, the splitting of its entry text, and what its keys and
 * clicks do. Each list line has a numbered slot that names an object; OK executes the object in
 * the focused entry's slot and leaves the dialog open, so closing takes a cancel. Objects that
 * count their executions show which slot was run and how often. The executed object may open a
 * dialog of its own, which then reads on from the same event queue until it closes and hands
 * control back to the selection.
 */
#include "dialogs/selection_dialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "dialogs/info_dialog.h"
#include "framework/list_viewer.h"
#include "framework/scroll_bar.h"
#include "tests/support/fake_script_host.h"
#include "tests/support/host_app.h"
#include "tests/support/param_names.h"

namespace {

// The list runs from (4, 2) to (W - 5, H - 4) and the scroll bar takes the one column to its
// right, so at 40 x 15 they meet at column 35. The buttons fill rows H - 3 to H - 1, with the
// second one half a width to the right of the first: 4 + 20 = 24.
struct SelectionGeometry {
  int W, H;
  TRect List, Bar, Ok, Back;
};

class SelectionLayout : public ::testing::TestWithParam<SelectionGeometry> {};

TEST_P(SelectionLayout, PlacesListBarAndButtons) {
  TFakeScriptHost host;
  const SelectionGeometry& g = GetParam();
  TSelectionDialog dialog(host, TRect(0, 0, g.W, g.H), "Auswahl", "Eins|Zwei");
  EXPECT_EQ(dialog.List->GetBounds(), g.List);
  ASSERT_NE(dialog.List->VScrollBar, nullptr);
  EXPECT_EQ(dialog.List->VScrollBar->GetBounds(), g.Bar);
  EXPECT_TRUE(dialog.List->VScrollBar->Vertical());
  ASSERT_NE(FindButton(dialog, "~O~K"), nullptr);
  ASSERT_NE(FindButton(dialog, "~Z~urück"), nullptr);
  EXPECT_EQ(FindButton(dialog, "~O~K")->GetBounds(), g.Ok);
  // Its own command instead of cmOK, which would end the dialog; this is why an entry can run
  // while the list stays open.
  EXPECT_EQ(FindButton(dialog, "~O~K")->Command, cmRunEntry);
  EXPECT_EQ(FindButton(dialog, "~Z~urück")->GetBounds(), g.Back);
  EXPECT_EQ(FindButton(dialog, "~Z~urück")->Command, cmCancel);
  EXPECT_EQ(dialog.Current, dialog.List);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, SelectionLayout,
    ::testing::Values(SelectionGeometry{80, 23, TRect(4, 2, 75, 19), TRect(75, 2, 76, 19),
                                        TRect(12, 20, 27, 22), TRect(52, 20, 67, 22)},
                      SelectionGeometry{60, 20, TRect(4, 2, 55, 16), TRect(55, 2, 56, 16),
                                        TRect(7, 17, 22, 19), TRect(37, 17, 52, 19)},
                      SelectionGeometry{40, 15, TRect(4, 2, 35, 11), TRect(35, 2, 36, 11),
                                        TRect(4, 12, 15, 14), TRect(24, 12, 35, 14)}),
    test_support::TBySize());

// With 3 x 2 the list's right and bottom edges would lie before its left and top ones, and the
// result must count as empty.
TEST(SelectionDialog, TinyBoundsDoNotBreakTheDialog) {
  TFakeScriptHost host;
  TSelectionDialog dialog(host, TRect(0, 0, 3, 2), "", "A");
  EXPECT_TRUE(dialog.List->GetBounds().Empty());
}

// The number of parts is the number of bars plus one: "A||" gives three, and an empty text still
// gives one empty entry. Nothing may be merged or dropped, because slots are matched to lines by
// position.
TEST(SelectionEntries, SplitKeepsOrderDuplicatesAndEmptyParts) {
  EXPECT_EQ(SplitEntries("A|B|A"), (TEntryCollection{"A", "B", "A"}));
  EXPECT_EQ(SplitEntries("A||"), (TEntryCollection{"A", "", ""}));
  EXPECT_EQ(SplitEntries(""), (TEntryCollection{""}));
}

class SelectionRun : public ::testing::Test {
 protected:
  THostApp App;
  // Owned by App under the numbers 10, 11 and 12; the pointers are kept for reading the counts.
  TCountingObject* Counted[3] = {};

  void SetUp() override {
    for (int i = 0; i < 3; ++i)
      Counted[i] = App.Store(10 + i, std::make_unique<TCountingObject>(App));
  }
};

TEST_F(SelectionRun, OkRunsTheFocusedEntryAndStaysOpen) {
  auto* sel =
      App.Store(1, std::make_unique<TSelectionDialog>(App, TRect(0, 0, 40, 15), "Wahl", "A|B|C"));
  // Entry k gets object 9 + k, so the three entries map to 10, 11 and 12.
  for (int k = 1; k <= 3; ++k) sel->SetCommand(k, 9 + k);
  THeadlessDriver& d = App.Screen();
  d.PushKey(kb::Down);
  d.PushKey(kb::Enter);  // default button: runs entry 2
  d.PushKey(kb::Down);
  d.PushKey(kb::Enter);  // entry 3
  d.PushKey(kb::Enter);  // entry 3 again
  d.PushAction([&] { EXPECT_TRUE(sel->GetState(sfModal)); });
  d.PushKey(kb::Esc);
  App.ExecuteObject(1);
  EXPECT_EQ(Counted[0]->Executions, 0);
  EXPECT_EQ(Counted[1]->Executions, 1);
  EXPECT_EQ(Counted[2]->Executions, 2);
}

TEST_F(SelectionRun, EmptySlotOrEntryBeyondTheHundredthDoesNothing) {
  // Builds 101 entries, one more than there are slots.
  std::string entries = "E";
  for (int i = 2; i <= 101; ++i) entries += "|E";
  auto* sel =
      App.Store(1, std::make_unique<TSelectionDialog>(App, TRect(0, 0, 40, 15), "", entries));
  for (int k = 1; k <= 100; ++k) sel->SetCommand(k, 10);
  sel->SetCommand(1, 55);  // no object 55
  ASSERT_EQ(sel->List->Range, 101);
  THeadlessDriver& d = App.Screen();
  d.PushKey(kb::Enter);  // entry 1: empty slot
  // FocusItem counts from 0 while slots count from 1, so item 100 is entry 101. The move is queued
  // as an action to take place between the two Enter keys.
  d.PushAction([&] { sel->List->FocusItem(100); });
  d.PushKey(kb::Enter);  // entry 101: no slot
  d.PushAction([&] { sel->List->FocusItem(99); });
  d.PushKey(kb::Enter);  // entry 100: object 10
  d.PushKey(kb::Esc);
  App.ExecuteObject(1);
  // Three Enters gave one execution: the unused object number and the missing slot were both
  // passed over without ending the dialog.
  EXPECT_EQ(Counted[0]->Executions, 1);
}

// What runs the focused entry and what closes the dialog: only the OK
// button (Enter, its hot key, a click) runs; Space and a double click only
// focus. The 40 x 15 dialog sits at the desktop's origin, one screen row
// below the menu bar: the first entry on screen row 3, the buttons on row 13.
struct SelectionWay {
  const char* Name;
  std::function<void(THeadlessDriver&)> Push;
  int Runs;
  // Whether the action alone ends the dialog, without the Esc that the test adds.
  bool Closes;
  int Focused;  // the list's focused entry afterwards
};

class SelectionWays : public ::testing::TestWithParam<SelectionWay> {};

TEST_P(SelectionWays, OnlyTheOkButtonRunsAnEntry) {
  const SelectionWay& w = GetParam();
  THostApp app;
  auto* counted = app.Store(10, std::make_unique<TCountingObject>(app));
  auto* sel = app.Store(1, std::make_unique<TSelectionDialog>(app, TRect(0, 0, 40, 15), "", "A|B"));
  sel->SetCommand(1, 10);
  sel->SetCommand(2, 10);
  THeadlessDriver& d = app.Screen();
  w.Push(d);
  // Stays false if the dialog closes by itself, because ExecuteObject then returns before the
  // action below is reached.
  bool stillOpen = false;
  d.PushAction([&] {
    stillOpen = sel->GetState(sfModal);
    // Queued from inside the action, so Esc is added only when there is still an open dialog to
    // close.
    d.PushKey(kb::Esc);
  });
  app.ExecuteObject(1);
  EXPECT_EQ(counted->Executions, w.Runs) << w.Name;
  EXPECT_EQ(stillOpen, !w.Closes) << w.Name;
  EXPECT_EQ(sel->Owner, nullptr) << w.Name;
  EXPECT_EQ(sel->List->Focused, w.Focused) << w.Name;
}

INSTANTIATE_TEST_SUITE_P(
    Ways, SelectionWays,
    ::testing::Values(
        SelectionWay{"Enter", [](THeadlessDriver& d) { d.PushKey(kb::Enter); }, 1, false, 0},
        SelectionWay{"AltO", [](THeadlessDriver& d) { d.PushKey(kb::AltCode('O')); }, 1, false, 0},
        SelectionWay{"ClickOk", [](THeadlessDriver& d) { d.PushClick(8, 13); }, 1, false, 0},
        SelectionWay{"Space",
                     [](THeadlessDriver& d) {
                       d.PushKey(kb::Down);
                       // Space must neither run the entry nor move the focus away from it.
                       d.PushKey(kb::Space);
                     },
                     0, false, 1},
        SelectionWay{"DoubleClick",
                     [](THeadlessDriver& d) {
                       // Row 4 is the second entry. The plain click focuses it, and the following
                       // press carries the double-click flag; together they still run nothing.
                       d.PushClick(6, 4);
                       d.Push(TEvent::MouseAt(evMouseDown, TPoint{6, 4}, mbLeftButton, true));
                       d.PushMouse(evMouseUp, 6, 4);
                     },
                     0, false, 1},
        SelectionWay{"AltZ", [](THeadlessDriver& d) { d.PushKey(kb::AltCode('Z')); }, 0, true, 0},
        SelectionWay{"ClickZurueck", [](THeadlessDriver& d) { d.PushClick(28, 13); }, 0, true, 0},
        SelectionWay{"CloseIcon", [](THeadlessDriver& d) { d.PushClick(3, 1); }, 0, true, 0}),
    [](const auto& p) { return std::string(p.param.Name); });

// Long entry texts are cut at the list's right edge; the scroll bar keeps
// its column.
TEST(SelectionDrawing, LongEntryIsCutAtTheListEdge) {
  THostApp app;
  app.Store(1, std::make_unique<TSelectionDialog>(app, TRect(0, 0, 40, 15), "",
                                                  std::string(60, 'x') + "|kurz"));
  app.Screen().PushAction([&] {
    // Desktop row 2; the text starts after the list's leading blank.
    EXPECT_EQ(app.Screen().Text(TRect(4, 3, 35, 4)), " " + std::string(30, 'x'));
    // A text drawn past the list's edge would have overwritten the scroll bar here.
    EXPECT_NE(app.Screen().Text(TRect(35, 3, 36, 4)), "x");
    EXPECT_EQ(app.Screen().Text(TRect(5, 4, 9, 5)), "kurz");
  });
  app.Screen().PushKey(kb::Esc);
  app.ExecuteObject(1);
}

// A selection whose entry opens another selection: the second opens on top,
// closing it returns to the first, and the first keeps its focused entry
// into its next execution.
TEST_F(SelectionRun, NestedSelectionReturnsToTheFirstWithItsFocus) {
  auto* outer = App.Store(
      1, std::make_unique<TSelectionDialog>(App, TRect(0, 0, 40, 15), "Aussen", "Zaehlen|Innen"));
  outer->SetCommand(1, 10);
  // Slot 2 names object 2, the inner dialog stored just below. The number is looked up when the
  // entry runs, so the order of storing does not matter.
  outer->SetCommand(2, 2);
  auto* inner = App.Store(
      2, std::make_unique<TSelectionDialog>(App, TRect(5, 3, 45, 18), "Innen", "Zaehlen"));
  inner->SetCommand(1, 11);

  // One queue feeds both dialogs: whichever is on top reads the next event, so the first Esc
  // closes the inner one and the second the outer.
  THeadlessDriver& d = App.Screen();
  d.PushKey(kb::Down);
  d.PushKey(kb::Enter);
  d.PushAction([&] {
    EXPECT_EQ(App.Desktop->Current, inner);
    EXPECT_NE(App.ScreenText().find("Innen"), std::string::npos);
  });
  d.PushKey(kb::Enter);  // inner entry: object 11
  d.PushKey(kb::Esc);    // closes inner
  d.PushAction([&] {
    EXPECT_EQ(App.Desktop->Current, outer);
    // The closed inner dialog has left the desktop but still exists as object 2.
    EXPECT_EQ(inner->Owner, nullptr);
    EXPECT_EQ(outer->List->Focused, 1);
  });
  d.PushKey(kb::Esc);
  App.ExecuteObject(1);
  EXPECT_EQ(Counted[1]->Executions, 1);
  EXPECT_EQ(outer->Owner, nullptr);

  // The next execution starts on the entry left focused.
  d.PushAction([&] { EXPECT_EQ(outer->List->Focused, 1); });
  // Moves from the remembered second entry to the first, so Enter now runs object 10. Had the
  // focus been reset, Up would have had nothing to move from.
  d.PushKey(kb::Up);
  d.PushKey(kb::Enter);
  d.PushKey(kb::Esc);
  App.ExecuteObject(1);
  EXPECT_EQ(Counted[0]->Executions, 1);
}

TEST_F(SelectionRun, InfoWindowFromAnEntryReturnsToTheSameEntry) {
  auto* sel = App.Store(1, std::make_unique<TSelectionDialog>(App, TRect(0, 0, 40, 15), "", "A|B"));
  // Only the second entry gets a command, so the info window can appear only if Down has moved the
  // focus.
  sel->SetCommand(2, 3);
  App.Store(3, std::make_unique<TInfoDialog>(App, TRect(0, 0, 40, 10), "", "Hinweis"));
  THeadlessDriver& d = App.Screen();
  d.PushKey(kb::Down);
  d.PushKey(kb::Enter);
  d.PushAction([&] { EXPECT_NE(App.ScreenText().find("Hinweis"), std::string::npos); });
  d.PushKey(kb::Enter);  // closes the info window
  d.PushAction([&] {
    // The selection has to become current again by itself, or the Esc below would not reach it.
    EXPECT_EQ(App.Desktop->Current, sel);
    EXPECT_EQ(sel->List->Focused, 1);
  });
  d.PushKey(kb::Esc);
  App.ExecuteObject(1);
  EXPECT_EQ(sel->Owner, nullptr);
}

}  // namespace
