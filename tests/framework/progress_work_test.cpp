/*
 * Checks the lines built for a progress window and the window's life around long work. Begin, Poll
 * and End are called by hand against a clock that the fixture holds as a plain number, so a test
 * decides when the window falls due. Poll draws when enough time has passed and returns false once
 * the work is cancelled. Flush counts and screen text show whether anything was drawn.
 */
#include "framework/progress_work.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/cancel_by_key.h"
#include "tests/support/desktop_app.h"

namespace {

constexpr TProgressTexts kTexts{
    .Title = "Bitte warten", .Reading = "Lese", .Of = "von", .Cancel = "Esc bricht ab."};

// A bar of 20 cells with filled ones of them filled.
std::string Bar(int filled) {
  std::string bar;
  // Both signs take several bytes in UTF-8, so strings are appended and 20 cells are not 20 chars.
  for (int i = 0; i < 20; ++i) bar += i < filled ? "█" : "░";
  return bar;
}

// A window 28 wide has 20 cells for its lines.
TEST(ProgressLines, HeadingBarAndCount) {
  // The bar follows the share: 900,000 of 2,000,000 is 45 %, which fills 9 of 20 cells.
  const struct {
    uint64_t done, total;
    std::string heading, bar, count;
  } cases[] = {
      {0, 2000000, "Lese k.dbf … 0 %", Bar(0), "0 von 2.000.000"},
      {900000, 2000000, "Lese k.dbf … 45 %", Bar(9), "900.000 von 2.000.000"},
      {2000000, 2000000, "Lese k.dbf … 100 %", Bar(20), "2.000.000 von 2.000.000"},
      // More than announced counts as all of it; an unknown total has no share.
      {7, 5, "Lese k.dbf … 100 %", Bar(20), "5 von 5"},
      {1234, 0, "Lese k.dbf …", Bar(0), "1.234"},
  };
  for (const auto& c : cases) {
    const TProgressLines lines = MakeProgressLines(kTexts, "k.dbf", c.done, c.total, 28);
    EXPECT_EQ(lines.Heading, c.heading) << c.done;
    EXPECT_EQ(lines.Bar, c.bar) << c.done;
    EXPECT_EQ(lines.Count, c.count) << c.done;
  }
}

TEST(ProgressLines, ALongOrHostileNameGivesWay) {
  const TProgressLines lines =
      MakeProgressLines(kTexts, std::string(100, 'x') + "\x1b[2J", 1, 2, 30);
  // 22 cells: the name gets what "Lese" and " … 50 %" leave.
  EXPECT_EQ(lines.Heading, "Lese " + std::string(10, 'x') + " … 50 %");
  // Here the name fits, so the control byte shows as four printable characters instead of going
  // out raw.
  EXPECT_EQ(MakeProgressLines(kTexts, "a\x1b", 1, 2, 40).Heading, "Lese a\\x1b … 50 %");
}

struct ProgressWorkTest : testing::Test {
  ProgressWorkTest() {
    // The clock reads now at each call, so adding to now moves the program's time.
    app.App->SetClock([this] { return now; });
    auto work =
        std::make_unique<TProgressWork>(*app.App, std::make_unique<TCancelByKey>(*app.App), kTexts);
    // Taken before the move, which leaves work empty.
    progress = work.get();
    app.App->SetLongWork(std::move(work));
    app.App->Repaint();
  }
  std::string Screen() const { return app.Driver->Screen().Text(TRect(0, 0, 80, 25)); }

  TDesktopApp app;
  int64_t now = 1000;
  TProgressWork* progress = nullptr;
};

// Short work leaves the screen exactly as it was: not one flush.
TEST_F(ProgressWorkTest, ShortWorkShowsNothing) {
  const int flushes = app.Driver->FlushCount();
  TLongWork& work = app.App->LongWork();
  work.Begin("k.dbf");
  for (int i = 1; i <= 10; ++i) {
    // Integer division rounds down, so ten steps add up to kShowAfterMs - 1 at most.
    now += (TProgressWork::kShowAfterMs - 1) / 10;
    EXPECT_TRUE(work.Poll(static_cast<uint64_t>(i), 10));
  }
  work.End();
  EXPECT_EQ(progress->Window(), nullptr);
  EXPECT_EQ(app.Driver->FlushCount(), flushes);
}

TEST_F(ProgressWorkTest, LongWorkShowsItsProgressAFewTimesASecondAndGoes) {
  const std::string before = Screen();
  TLongWork& work = app.App->LongWork();
  work.Begin("k.dbf");
  now += TProgressWork::kShowAfterMs;
  EXPECT_TRUE(work.Poll(500, 2000));
  ASSERT_NE(progress->Window(), nullptr);
  EXPECT_NE(Screen().find("Lese k.dbf … 25 %"), std::string::npos) << Screen();
  EXPECT_NE(Screen().find("500 von 2.000"), std::string::npos);
  const int flushes = app.Driver->FlushCount();
  // Polls in between do not draw.
  now += TProgressWork::kRedrawEveryMs - 1;
  // One millisecond short of the interval, the 900 is passed over; the next millisecond lets 1000
  // through as 50 %.
  work.Poll(900, 2000);
  EXPECT_EQ(app.Driver->FlushCount(), flushes);
  now += 1;
  work.Poll(1000, 2000);
  EXPECT_EQ(app.Driver->FlushCount(), flushes + 1);
  EXPECT_NE(Screen().find("Lese k.dbf … 50 %"), std::string::npos) << Screen();
  // Work inside the work shares its window.
  work.Begin("inner");
  // Ends just the inner work: Begin and End nest, and the window goes with the outermost End.
  work.End();
  EXPECT_NE(progress->Window(), nullptr);
  work.End();
  EXPECT_EQ(progress->Window(), nullptr);
  app.App->Repaint();
  EXPECT_EQ(Screen(), before);
}

TEST_F(ProgressWorkTest, EscInTheWindowCancelsTheWork) {
  TLongWork& work = app.App->LongWork();
  work.Begin("k.dbf");
  now += TProgressWork::kShowAfterMs;
  EXPECT_TRUE(work.Poll(1, 4));
  ASSERT_NE(progress->Window(), nullptr);
  app.Driver->PushDuringWork(TEvent::Key(kb::Esc));
  // The queued key is noticed when the next look at the keyboard is due, so time must pass first.
  now += TCancelByKey::kLookEveryMs;
  EXPECT_FALSE(work.Poll(2, 4));
  work.End();
  EXPECT_EQ(progress->Window(), nullptr);
}

}  // namespace
