/*
 * Drives scroll bars with clicks, drags, the wheel and keys, then a TScroller joined to two bars.
 * A TControlRoot holds the views, passes events to them and gives back the painted text. A bar
 * announces a change of its Value by a broadcast, which TBarListener collects for counting. In the
 * scroller tests Delta has to agree with the bars, whichever side is changed.
 */
#include "framework/scroll_bar.h"

#include <gtest/gtest.h>

#include <vector>

#include "framework/scroller.h"
#include "tests/support/test_root.h"

namespace {

// Records the cmScrollBarChanged broadcasts that reach the group.
class TBarListener : public TView {
 public:
  // Empty bounds keep the listener off the screen, and the mask lets in broadcasts alone.
  TBarListener() : TView(TRect(0, 0, 0, 0)) { EventMask = evBroadcast; }
  void HandleEvent(TEvent& e) override {
    if (e.What == evBroadcast && e.Message.Command == cmScrollBarChanged)
      Changes.push_back(e.Message.Info.View());
  }
  std::vector<TView*> Changes;
};

class ScrollBarTest : public ::testing::Test {
 protected:
  ScrollBarTest() {
    listener = root.Add(std::make_unique<TBarListener>());
    bar = root.Add(std::make_unique<TScrollBar>(TRect(30, 0, 31, 10)));
    // Ten rows give arrows at rows 0 and 9 and a track of eight cells, so values 0 to 20 move the
    // thumb over rows 1 to 8.
    bar->SetParams(0, 0, 20, 5, 1);
    // Drops whatever the setup announced, so a test counts its own changes.
    listener->Changes.clear();
  }
  std::string Column() { return root.Text(TRect(30, 0, 31, 10)); }

  TControlRoot root;
  TBarListener* listener = nullptr;
  TScrollBar* bar = nullptr;
};

TEST_F(ScrollBarTest, SetParamsClampsAndBroadcastsOnlyChanges) {
  struct Case {
    int value, min, max;
    int wantValue, wantMin, wantMax;
  };
  const Case cases[] = {
      {50, 0, 10, 10, 0, 10},  // value above the range
      {-3, 0, 10, 0, 0, 10},   // below it
      {5, 10, 3, 10, 10, 10},  // Max below Min becomes Min
      {7, 0, 20, 7, 0, 20},
  };
  for (const auto& c : cases) {
    bar->SetParams(c.value, c.min, c.max, 5, 1);
    EXPECT_EQ(bar->Value, c.wantValue);
    EXPECT_EQ(bar->Min, c.wantMin);
    EXPECT_EQ(bar->Max, c.wantMax);
  }
  // 10, 0, 10, 7: four changes of Value, each announced with the bar.
  EXPECT_EQ(listener->Changes, (std::vector<TView*>{bar, bar, bar, bar}));
  listener->Changes.clear();
  // The range and the steps change here, but Value stays 7, so nothing is announced.
  bar->SetParams(7, 0, 30, 5, 1);
  bar->SetStep(3, 2);
  EXPECT_TRUE(listener->Changes.empty());
  EXPECT_EQ(bar->PgStep, 3);
  EXPECT_EQ(bar->ArStep, 2);
}

TEST_F(ScrollBarTest, DrawsArrowsTrackAndProportionalThumb) {
  EXPECT_EQ(Column(), "▲\n■\n▒\n▒\n▒\n▒\n▒\n▒\n▒\n▼");
  bar->SetValue(20);
  EXPECT_EQ(Column(), "▲\n▒\n▒\n▒\n▒\n▒\n▒\n▒\n■\n▼");
  // The thumb has 7 rows to travel: 7 * 10 / 20 = 3.5 is shown as 4, which is row 1 + 4 = 5.
  bar->SetValue(10);
  EXPECT_EQ(Column(), "▲\n▒\n▒\n▒\n▒\n■\n▒\n▒\n▒\n▼");
  auto* h = root.Add(std::make_unique<TScrollBar>(TRect(0, 11, 6, 12)));
  EXPECT_FALSE(h->Vertical());
  EXPECT_EQ(root.Text(TRect(0, 11, 6, 12)), "◄■▒▒▒►");
  EXPECT_EQ(root.AttrAt(0, 11), 0x13);
}

TEST_F(ScrollBarTest, TinyBarsDoNotBreak) {
  // Passing means not crashing. Two cells hold just the arrows, three leave the thumb no room to
  // travel, and a bar without length is painted but not pressed.
  for (int len : {0, 1, 2, 3}) {
    auto* b = root.Add(std::make_unique<TScrollBar>(TRect(0, 0, 1, len)));
    b->SetParams(5, 0, 10, 2, 1);
    root.Paint();
    if (len > 0) root.Press(TPoint{0, 0});
  }
}

TEST_F(ScrollBarTest, ArrowAndPageClicks) {
  root.Press(TPoint{30, 9});  // down arrow
  EXPECT_EQ(bar->Value, 1);
  // The press steps once and the two held events once each: 1 + 3 = 4.
  root.Press(TPoint{30, 9}, {TPoint{30, 9}, TPoint{30, 9}});  // held: repeats on auto events
  EXPECT_EQ(bar->Value, 4);
  root.Press(TPoint{30, 0});  // up arrow
  EXPECT_EQ(bar->Value, 3);
  root.Press(TPoint{30, 7});  // track below the thumb
  EXPECT_EQ(bar->Value, 8);
  root.Press(TPoint{30, 1});  // track above it
  EXPECT_EQ(bar->Value, 3);
  // Of these five steps three lead from 3 to 0; the other two change nothing and announce nothing.
  root.Press(TPoint{30, 0}, {TPoint{30, 0}, TPoint{30, 0}, TPoint{30, 0}, TPoint{30, 0}});
  EXPECT_EQ(bar->Value, 0);                  // never below Min
  EXPECT_EQ(listener->Changes.size(), 10u);  // one per change of Value
}

TEST_F(ScrollBarTest, PageRepeatStopsAtTheThumb) {
  // Holding the track at row 3 pages down until the thumb reaches row 3.
  root.Press(TPoint{30, 3}, {TPoint{30, 3}, TPoint{30, 3}, TPoint{30, 3}, TPoint{30, 3}});
  // One page gives 5, and 7 * 5 / 20 = 1.75 rounds to 2, which is row 3. Without the stop the five
  // steps would run on to 20.
  EXPECT_EQ(bar->Value, 5);
}

TEST_F(ScrollBarTest, ThumbDragSetsValueProportionally) {
  root.Press(TPoint{30, 1}, {TPoint{30, 5}});
  // Row 5 lies 4 of 7 rows down the track: 4 * 20 / 7 = 11.4, hence 11. Dragging past either end
  // gives Max or Min.
  EXPECT_EQ(bar->Value, 11);
  root.Press(TPoint{30, 5}, {TPoint{30, 20}});
  EXPECT_EQ(bar->Value, 20);
  root.Press(TPoint{30, 8}, {TPoint{30, -4}});
  EXPECT_EQ(bar->Value, 0);
}

TEST_F(ScrollBarTest, WheelStepsByArrowStep) {
  root.Wheel(TPoint{30, 4}, mwDown);
  root.Wheel(TPoint{30, 4}, mwDown);
  EXPECT_EQ(bar->Value, 2);
  root.Wheel(TPoint{30, 4}, mwUp);
  EXPECT_EQ(bar->Value, 1);
}

TEST_F(ScrollBarTest, KeysInPostProcess) {
  bar->Options |= ofPostProcess;
  auto* h = root.Add(std::make_unique<TScrollBar>(TRect(0, 11, 20, 12)));
  h->Options |= ofPostProcess;
  h->SetParams(0, 0, 30, 10, 1);
  struct Case {
    uint16_t key;
    int vertical, horizontal;
  };
  const Case cases[] = {
      {kb::Down, 1, 0},  {kb::PgDn, 6, 0},     {kb::Up, 5, 0},        {kb::CtrlPgDn, 20, 0},
      {kb::PgUp, 15, 0}, {kb::CtrlPgUp, 0, 0}, {kb::Right, 0, 1},     {kb::CtrlRight, 0, 11},
      {kb::Left, 0, 10}, {kb::End, 0, 30},     {kb::CtrlLeft, 0, 20}, {kb::Home, 0, 0},
  };
  // Values carry over between cases: PgDn takes 1 to 6, CtrlRight 1 to 11. A used key comes back
  // as evNothing, and the bar of the other direction stays put.
  for (const auto& c : cases) {
    EXPECT_EQ(root.Key(c.key).What, evNothing);
    EXPECT_EQ(bar->Value, c.vertical) << std::hex << c.key;
    EXPECT_EQ(h->Value, c.horizontal) << std::hex << c.key;
  }
  EXPECT_EQ(root.Key(kb::Enter).What, evKeyDown);
}

class ScrollerTest : public ::testing::Test {
 protected:
  ScrollerTest() {
    h = root.Add(std::make_unique<TScrollBar>(TRect(0, 10, 20, 11)));
    v = root.Add(std::make_unique<TScrollBar>(TRect(20, 0, 21, 10)));
    scroller = root.Add(std::make_unique<TScroller>(TRect(0, 0, 20, 10), h, v));
  }
  TControlRoot root;
  TScrollBar* h = nullptr;
  TScrollBar* v = nullptr;
  TScroller* scroller = nullptr;
};

TEST_F(ScrollerTest, SetLimitGivesBarsRangesForTheViewSize) {
  scroller->SetLimit(50, 100);
  // Max is the limit less the view's size, 50 - 20 = 30; a page is one less than the size, so one
  // column stays in sight.
  EXPECT_EQ(h->Max, 30);
  EXPECT_EQ(h->PgStep, 19);
  EXPECT_EQ(v->Max, 90);
  EXPECT_EQ(v->PgStep, 9);
  EXPECT_EQ(v->ArStep, 1);
  scroller->SetLimit(5, 3);  // smaller than the view: nothing to scroll
  EXPECT_EQ(h->Max, 0);
  EXPECT_EQ(v->Max, 0);
}

TEST_F(ScrollerTest, DeltaFollowsBarsAndScrollTo) {
  scroller->SetLimit(50, 100);
  v->SetValue(40);
  EXPECT_EQ(scroller->Delta, (TPoint{0, 40}));
  root.Press(TPoint{19, 10});  // right arrow of the horizontal bar
  EXPECT_EQ(scroller->Delta, (TPoint{1, 40}));
  // 200 is out of range and stops at 100 - 10 = 90.
  scroller->ScrollTo(7, 200);
  EXPECT_EQ(scroller->Delta, (TPoint{7, 90}));
  // Shrinking the limit pulls Delta back into range.
  scroller->SetLimit(22, 12);
  EXPECT_EQ(scroller->Delta, (TPoint{2, 2}));
}

TEST_F(ScrollerTest, ResizeRecomputesRanges) {
  scroller->SetLimit(50, 100);
  scroller->ChangeBounds(TRect(0, 0, 10, 5));
  // The limit of 50 by 100 outlives the resize: 50 - 10 = 40 and 100 - 5 = 95.
  EXPECT_EQ(h->Max, 40);
  EXPECT_EQ(v->Max, 95);
  EXPECT_EQ(v->PgStep, 4);
}

TEST_F(ScrollerTest, WithoutBarsScrollToSetsDelta) {
  auto* bare = root.Add(std::make_unique<TScroller>(TRect(0, 0, 5, 5), nullptr, nullptr));
  bare->SetLimit(10, 10);
  bare->ScrollTo(3, 4);
  EXPECT_EQ(bare->Delta, (TPoint{3, 4}));
}

}  // namespace
