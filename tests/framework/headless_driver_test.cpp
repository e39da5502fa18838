/*
 * Scripts input into THeadlessDriver, reads it back through WaitEvent or a TApplication, and
 * inspects the screen the driver kept from the last Flush. Keys, mouse events, actions and resizes
 * share one queue and take effect only when their turn comes. That lets an action observe the
 * state between two inputs.
 */
#include "framework/drivers/headless_driver.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "framework/program.h"

namespace {

// WaitEvent also returns false when it has just run an action, so the loop ends on an empty script
// and not on the first false.
std::vector<TEvent> Drain(THeadlessDriver& driver) {
  std::vector<TEvent> out;
  TEvent e;
  while (!driver.ScriptEmpty())
    if (driver.WaitEvent(e, 0)) out.push_back(e);
  return out;
}

TEST(HeadlessDriverTest, HandsOutTheScriptInOrder) {
  THeadlessDriver driver;
  EXPECT_EQ(driver.ScreenSize(), (TPoint{80, 25}));
  driver.PushKey(kb::F10);
  driver.PushText("aä€");
  driver.PushClick(4, 5);
  driver.PushMouse(evMouseMove, 6, 7);
  const std::vector<TEvent> got = Drain(driver);
  // One function key, three characters, two events for the click and one move. PushText splits by
  // character, not by byte.
  ASSERT_EQ(got.size(), 7u);
  EXPECT_EQ(got[0].KeyDown.KeyCode, kb::F10);
  EXPECT_EQ(got[1].KeyDown.Text, "a");
  EXPECT_EQ(got[2].KeyDown.Text, "ä");
  EXPECT_EQ(got[2].KeyDown.KeyCode, 0x84);
  EXPECT_EQ(got[3].KeyDown.Text, "€");
  EXPECT_EQ(got[4].What, evMouseDown);
  EXPECT_EQ(got[4].Mouse.Buttons, mbLeftButton);
  EXPECT_EQ(got[5].What, evMouseUp);
  EXPECT_EQ(got[5].Mouse.Buttons, 0);
  EXPECT_EQ(got[5].Mouse.Where, (TPoint{4, 5}));
  EXPECT_EQ(got[6].Mouse.Where, (TPoint{6, 7}));
}

TEST(HeadlessDriverTest, ActionsRunInTurnAndAreNoEvents) {
  THeadlessDriver driver;
  std::vector<int> log;
  driver.PushKey('a');
  driver.PushAction([&] { log.push_back(2); });
  driver.PushKey('b');
  TEvent e;
  ASSERT_TRUE(driver.WaitEvent(e, 0));
  log.push_back(1);
  // This call takes the action from the queue and runs it but has no event to hand out. The 1
  // logged before it proves that the action did not run earlier.
  EXPECT_FALSE(driver.WaitEvent(e, 0));
  ASSERT_TRUE(driver.WaitEvent(e, 0));
  EXPECT_EQ(e.KeyDown.KeyCode, 'b');
  EXPECT_EQ(log, (std::vector<int>{1, 2}));
}

TEST(HeadlessDriverTest, GivesUpAfterTooManyEmptyWaits) {
  THeadlessDriver driver;
  TEvent e;
  // Counting from 1 stops one wait short of the limit; the next empty wait would throw.
  for (int i = 1; i < THeadlessDriver::kMaxEmptyWaits; ++i) ASSERT_FALSE(driver.WaitEvent(e, 100));
  // An event in between starts the count anew.
  driver.PushKey('x');
  EXPECT_TRUE(driver.WaitEvent(e, 100));
  for (int i = 1; i < THeadlessDriver::kMaxEmptyWaits; ++i) ASSERT_FALSE(driver.WaitEvent(e, 100));
  EXPECT_THROW(driver.WaitEvent(e, 100), std::runtime_error);
}

TEST(HeadlessDriverTest, KeepsWhatWasShown) {
  THeadlessDriver driver(10, 3);
  TScreenBuffer buffer(10, 3);
  buffer.Fill(TCell{U'░', 0x71});
  buffer.At(2, 1) = TCell{U'ä', 0x1F};
  TCursorState cursor;
  cursor.Pos = {2, 1};
  cursor.Visible = true;
  driver.Flush(buffer, cursor);
  buffer.Fill(TCell{});  // the driver keeps its own copy
  EXPECT_EQ(driver.Row(1), "░░ä░░░░░░░");
  // The right and bottom edges of a TRect are exclusive: this covers columns 1 to 3 of rows 0 and
  // 1.
  EXPECT_EQ(driver.Text(TRect(1, 0, 4, 2)), "░░░\n░ä░");
  EXPECT_EQ(driver.AttrAt(2, 1), 0x1F);
  // Column 10 is one past the last, and reading there gives 0.
  EXPECT_EQ(driver.AttrAt(10, 1), 0);
  EXPECT_EQ(driver.Cursor().Pos, (TPoint{2, 1}));
  EXPECT_TRUE(driver.Cursor().Visible);
  EXPECT_EQ(driver.FlushCount(), 1);
}

TEST(HeadlessDriverTest, CountsSuspendAndResume) {
  THeadlessDriver driver;
  driver.Suspend(false);
  EXPECT_FALSE(driver.LastClearScreen);
  driver.Resume(true);
  EXPECT_EQ(driver.SuspendCount, 1);
  EXPECT_EQ(driver.ResumeCount, 1);
  EXPECT_TRUE(driver.LastClearScreen);
}

// The program follows a scripted resize, down to one cell and back.
TEST(HeadlessDriverTest, ResizeReachesTheProgramWhenItsTurnComes) {
  auto owned = std::make_unique<THeadlessDriver>(80, 25);
  // The application takes over the pointer, so this reference is the way back to the driver and is
  // valid only as long as the driver lives.
  THeadlessDriver& driver = *owned;
  TApplication app(std::move(owned));
  app.InitScreenParts();
  driver.Resize(20, 5);
  EXPECT_EQ(driver.ScreenSize(), (TPoint{80, 25})) << "the size changes when the item is reached";
  std::vector<TPoint> shown;
  // Reads the size of the flushed screen, so each recorded value shows that the program had
  // already redrawn at the new size.
  auto look = [&] { shown.push_back({driver.Screen().Width(), driver.Screen().Height()}); };
  driver.PushAction(look);
  driver.Resize(1, 1);
  driver.PushAction(look);
  driver.Resize(80, 25);
  driver.PushAction(look);
  driver.PushKey('x');
  TEvent e;
  // One call works through the three resizes and the actions, and returns with the key.
  app.GetEvent(e);
  EXPECT_EQ(e.KeyDown.KeyCode, 'x');
  EXPECT_EQ(shown, (std::vector<TPoint>{{20, 5}, {1, 1}, {80, 25}}));
}

}  // namespace
