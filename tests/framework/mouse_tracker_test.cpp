/*
 * Feeds made-up button, move and wheel actions to one TMouseTracker and checks the events that
 * come out. Time is an argument of Feed, Due and MsUntilDue, so the tests pick the milliseconds
 * and need no clock. Feed answers an action at once, while Due is polled for the repeats of a held
 * button. Both rest on what the tracker remembers, so the order of calls matters.
 */
#include "framework/drivers/mouse_tracker.h"

#include <gtest/gtest.h>

namespace {

class MouseTrackerTest : public ::testing::Test {
 protected:
  // The size check does not stop the test, so an empty list yields a default TEvent instead of
  // calling front() on nothing.
  TEvent One(TMouseAction action, uint8_t button, TPoint where, int64_t at) {
    const std::vector<TEvent> got = Tracker.Feed(action, button, where, at);
    EXPECT_EQ(got.size(), 1u);
    return got.empty() ? TEvent() : got.front();
  }
  // The flag comes from the press. The release lets the next press count as new, since a press
  // with the button still held can be taken as a drag.
  bool DoubleClickAt(TPoint where, int64_t at) {
    const TEvent down = One(TMouseAction::Press, mbLeftButton, where, at);
    One(TMouseAction::Release, mbLeftButton, where, at + 1);
    return down.Mouse.DoubleClick;
  }

  TMouseTracker Tracker;
};

TEST_F(MouseTrackerTest, PressAndReleaseCarryHeldButtons) {
  const TEvent down = One(TMouseAction::Press, mbLeftButton, {3, 4}, 0);
  EXPECT_EQ(down.What, evMouseDown);
  EXPECT_EQ(down.Mouse.Where, (TPoint{3, 4}));
  EXPECT_EQ(down.Mouse.Buttons, mbLeftButton);
  EXPECT_FALSE(down.Mouse.DoubleClick);
  const TEvent up = One(TMouseAction::Release, mbLeftButton, {5, 4}, 10);
  EXPECT_EQ(up.What, evMouseUp);
  EXPECT_EQ(up.Mouse.Buttons, 0);
  // A second release of nothing held is noise.
  EXPECT_TRUE(Tracker.Feed(TMouseAction::Release, mbLeftButton, {5, 4}, 11).empty());
}

// Times run from press to press: 400 ms still counts, 901 - 500 = 401 does not.
TEST_F(MouseTrackerTest, DoubleClickNeedsSameCellWithinTheInterval) {
  EXPECT_FALSE(DoubleClickAt({1, 1}, 0));
  EXPECT_TRUE(DoubleClickAt({1, 1}, 400));
  EXPECT_FALSE(DoubleClickAt({1, 1}, 500)) << "a third click starts anew";
  EXPECT_FALSE(DoubleClickAt({1, 1}, 901)) << "too late";
  EXPECT_FALSE(DoubleClickAt({2, 1}, 1000)) << "another cell";
  const TEvent right = One(TMouseAction::Press, mbRightButton, {2, 1}, 1100);
  EXPECT_FALSE(right.Mouse.DoubleClick) << "another button";
}

TEST_F(MouseTrackerTest, MovesOnlyWhileHeldAndOnlyWhenTheCellChanges) {
  EXPECT_TRUE(Tracker.Feed(TMouseAction::Move, 0, {1, 1}, 0).empty());
  One(TMouseAction::Press, mbLeftButton, {1, 1}, 0);
  EXPECT_TRUE(Tracker.Feed(TMouseAction::Move, 0, {1, 1}, 5).empty());
  const TEvent move = One(TMouseAction::Move, 0, {2, 1}, 10);
  EXPECT_EQ(move.What, evMouseMove);
  EXPECT_EQ(move.Mouse.Buttons, mbLeftButton);
  // A terminal that reports the drag as presses: still a move.
  EXPECT_EQ(One(TMouseAction::Press, mbLeftButton, {3, 1}, 20).What, evMouseMove);
  // A release that does not say which button ends all.
  EXPECT_EQ(One(TMouseAction::Release, 0, {3, 1}, 30).Mouse.Buttons, 0);
  EXPECT_EQ(Tracker.Held(), 0);
}

TEST_F(MouseTrackerTest, WheelGivesDirection) {
  const TEvent up = One(TMouseAction::WheelUp, 0, {7, 8}, 0);
  EXPECT_EQ(up.What, evMouseWheel);
  EXPECT_EQ(up.Mouse.Wheel, mwUp);
  EXPECT_EQ(up.Mouse.Where, (TPoint{7, 8}));
  EXPECT_EQ(One(TMouseAction::WheelDown, 0, {7, 8}, 1).Mouse.Wheel, mwDown);
}

TEST_F(MouseTrackerTest, AutoEventsWhileHeld) {
  TEvent e;
  EXPECT_EQ(Tracker.MsUntilDue(0), -1);
  One(TMouseAction::Press, mbLeftButton, {4, 2}, 1000);
  // The first repeat is due 440 ms after the press, at 1440, the next 55 ms later, at 1495.
  EXPECT_EQ(Tracker.MsUntilDue(1000), 440);
  EXPECT_FALSE(Tracker.Due(e, 1439));
  ASSERT_TRUE(Tracker.Due(e, 1440));
  EXPECT_EQ(e.What, evMouseAuto);
  EXPECT_EQ(e.Mouse.Where, (TPoint{4, 2}));
  EXPECT_EQ(e.Mouse.Buttons, mbLeftButton);
  EXPECT_EQ(Tracker.MsUntilDue(1440), 55);
  EXPECT_FALSE(Tracker.Due(e, 1494));
  EXPECT_TRUE(Tracker.Due(e, 1495));
  // A late caller gets one event, and the next one 55 ms later.
  EXPECT_TRUE(Tracker.Due(e, 3000));
  EXPECT_FALSE(Tracker.Due(e, 3054));
  // The auto events follow the mouse.
  One(TMouseAction::Move, 0, {6, 2}, 3060);
  // The late event at 3000 put the next one at 3055, so at 3060 it is already due.
  ASSERT_TRUE(Tracker.Due(e, 3060));
  EXPECT_EQ(e.Mouse.Where, (TPoint{6, 2}));
  One(TMouseAction::Release, mbLeftButton, {6, 2}, 3070);
  EXPECT_FALSE(Tracker.Due(e, 5000));
  EXPECT_EQ(Tracker.MsUntilDue(5000), -1);
}

TEST_F(MouseTrackerTest, ResetForgetsHeldButtonsAndTheLastClick) {
  One(TMouseAction::Press, mbLeftButton, {1, 1}, 0);
  Tracker.Reset();
  TEvent e;
  EXPECT_FALSE(Tracker.Due(e, 1000));
  // A second press in this cell after 100 ms would be soon enough for a double click if the first
  // were remembered.
  EXPECT_FALSE(One(TMouseAction::Press, mbLeftButton, {1, 1}, 100).Mouse.DoubleClick);
}

}  // namespace
