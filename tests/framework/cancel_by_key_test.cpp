#include "framework/cancel_by_key.h"

#include <gtest/gtest.h>

#include "tests/support/desktop_app.h"

namespace {

// What the program's poller makes of the input that waits when it looks:
// Esc and Ctrl-C cancel; every other event is kept for after the work, in
// order, and the program hands it out before it waits for new input.
TEST(CancelByKey, EscAndCtrlCCancelOtherInputIsKept) {
  const struct {
    uint16_t key;
    uint8_t shift;
    bool cancels;
  } cases[] = {
      {kb::Esc, 0, true},
      {kb::Ctrl('C'), kb::CtrlState, true},
      {kb::Enter, 0, false},
      {kb::AltX, kb::AltState, false},
  };
  for (const auto& c : cases) {
    TDesktopApp app;
    int64_t now = 1000;
    app.App->SetClock([&] { return now; });
    TLongWork& work = app.App->LongWork();
    work.Begin("t.dbf");
    app.Driver->PushDuringWork(TEvent::Char("a"));
    app.Driver->PushDuringWork(TEvent::Key(c.key, c.shift));
    EXPECT_EQ(work.Poll(1, 10), !c.cancels) << c.key;
    work.End();
    app.Driver->PushKey(kb::F1);  // comes after what was typed during the work
    TEvent e;
    app.App->GetEvent(e);
    EXPECT_EQ(e.KeyDown.Text, "a") << c.key;
    if (!c.cancels) {
      app.App->GetEvent(e);
      EXPECT_EQ(e.KeyDown.KeyCode, c.key);
    }
    app.App->GetEvent(e);
    EXPECT_EQ(e.KeyDown.KeyCode, kb::F1) << c.key;
  }
}

// The input is looked at when a work begins and then at most every
// kLookEveryMs, so that polls between small pieces cost next to nothing.
TEST(CancelByKey, LooksAtTheInputAtMostEveryFewMilliseconds) {
  TDesktopApp app;
  int64_t now = 1000;
  app.App->SetClock([&] { return now; });
  TLongWork& work = app.App->LongWork();
  work.Begin("t.dbf");
  EXPECT_TRUE(work.Poll(1, 0));  // looks: nothing there
  app.Driver->PushDuringWork(TEvent::Key(kb::Esc));
  now += TCancelByKey::kLookEveryMs - 1;
  EXPECT_TRUE(work.Poll(2, 0));  // too soon to look again
  now += 1;
  EXPECT_FALSE(work.Poll(3, 0));
  work.End();

  app.Driver->PushDuringWork(TEvent::Key(kb::Esc));
  work.Begin("u.dbf");  // a new work looks at once
  EXPECT_FALSE(work.Poll(1, 0));
  work.End();
}

}  // namespace
