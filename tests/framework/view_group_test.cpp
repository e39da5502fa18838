/*
 * Checks rectangle arithmetic, and how a group selects its views, routes events to them, paints
 * them and runs them modally. Most cases put small filler views into a test root, drive it with
 * hand-made events or a filled queue, and then read back what the fillers recorded or what the
 * root's screen holds. Insertion order matters throughout, since it decides the selection order,
 * the stacking and which view is current at the start. The last cases cover typed message payloads
 * and the lookup of colours through nested palettes.
 */
#include <gtest/gtest.h>

#include <deque>
#include <stdexcept>

#include "framework/view.h"
#include "tests/support/test_root.h"

namespace {

class TFill : public TView {
 public:
  TFill(const TRect& r, char32_t ch, bool selectable = true) : TView(r), Ch(ch) {
    if (selectable) Options |= ofSelectable;
    // The fillers listen to broadcasts so that they can record the cmReceivedFocus of their
    // siblings.
    EventMask |= evBroadcast;
  }
  void Draw() override {
    TDrawBuffer b;
    b.MoveChar(0, Ch, 0x1F, Size.X);
    WriteLine(0, 0, Size.X, Size.Y, b);
  }
  void HandleEvent(TEvent& e) override {
    TView::HandleEvent(e);
    if (e.What == evKeyDown) {
      Keys += static_cast<char>(e.KeyDown.CharCode());
      // With Consume off the event stays evKeyDown, so views in later phases still see the key.
      if (Consume) ClearEvent(e);
    }
    if (e.What == evBroadcast && e.Message.Command == cmReceivedFocus)
      Received.push_back(e.Message.Info.View());
    // Any filler inside a modal view ends that view's loop on cmOK, which is how the ExecView
    // tests finish.
    if (e.What == evCommand && e.Message.Command == cmOK) EndModal(cmOK);
  }
  char32_t Ch;
  bool Consume = true;
  std::string Keys;
  std::vector<TView*> Received;
};

struct RectCase {
  TRect r;
  int dx, dy;
  TRect expected;
};

TEST(TRectTest, GrowAndEmptyRule) {
  // A rectangle that shrinks to no width or height becomes all zeros: 10 columns less 5 on each
  // side leave 5 to 5, so the rows are dropped as well.
  const RectCase cases[] = {
      {TRect(0, 0, 80, 23), -4, -3, TRect(4, 3, 76, 20)},
      {TRect(0, 0, 10, 4), -5, 0, TRect(0, 0, 0, 0)},
      {TRect(0, 0, 10, 4), 0, -2, TRect(0, 0, 0, 0)},
      {TRect(2, 2, 4, 4), 1, 1, TRect(1, 1, 5, 5)},
  };
  for (const auto& c : cases) {
    TRect r = c.r;
    r.Grow(c.dx, c.dy);
    EXPECT_EQ(r, c.expected);
  }
}

TEST(TRectTest, IntersectUnionContains) {
  TRect a(0, 0, 5, 5);
  a.Intersect(TRect(10, 10, 12, 12));
  EXPECT_EQ(a, TRect(0, 0, 0, 0));
  TRect b(0, 0, 5, 5);
  b.Intersect(TRect(3, 2, 8, 8));
  EXPECT_EQ(b, TRect(3, 2, 5, 5));
  TRect u(1, 1, 2, 2);
  u.Union(TRect(5, 0, 6, 9));
  EXPECT_EQ(u, TRect(1, 0, 6, 9));
  EXPECT_TRUE(TRect(0, 0, 2, 2).Contains({1, 1}));
  // The right and bottom edges are exclusive: column 2 is already outside 0 to 2.
  EXPECT_FALSE(TRect(0, 0, 2, 2).Contains({2, 1}));
  TRect m(1, 2, 3, 4);
  m.Move(2, -1);
  EXPECT_EQ(m, TRect(3, 1, 5, 3));
}

TEST(TGroupTest, InsertSelectsAndSelectNextWraps) {
  TTestRoot root{20, 10};
  auto* a = root.Insert(std::make_unique<TFill>(TRect(0, 0, 2, 1), U'a'));
  root.Insert(std::make_unique<TFill>(TRect(0, 1, 2, 2), U'-', false));
  auto* b = root.Insert(std::make_unique<TFill>(TRect(0, 2, 2, 3), U'b'));
  auto* c = root.Insert(std::make_unique<TFill>(TRect(0, 3, 2, 4), U'c'));
  EXPECT_EQ(root.Current, c);
  // The last selectable view inserted is current, so going forward wraps from c to a; the next
  // step passes over the '-' view to b.
  root.SelectNext(false);
  EXPECT_EQ(root.Current, a);
  EXPECT_TRUE(a->GetState(sfFocused));
  EXPECT_FALSE(c->GetState(sfFocused));
  root.SelectNext(false);
  EXPECT_EQ(root.Current, b);
  // Backwards from b leads to a and then wraps to c; two forward steps would have ended on a.
  root.SelectNext(true);
  root.SelectNext(true);
  EXPECT_EQ(root.Current, c);
  // The newly focused view announces itself to its siblings.
  ASSERT_FALSE(a->Received.empty());
  EXPECT_EQ(a->Received.back(), c);
}

TEST(TGroupTest, SelectNextSkipsViewsWithoutCells) {
  TTestRoot root{20, 10};
  auto* a = root.Insert(std::make_unique<TFill>(TRect(0, 0, 2, 1), U'a'));
  root.Insert(std::make_unique<TFill>(TRect(0, 0, 0, 0), U'-'));
  auto* c = root.Insert(std::make_unique<TFill>(TRect(0, 3, 2, 4), U'c'));
  a->Select();
  root.SelectNext(false);
  EXPECT_EQ(root.Current, c);
  root.SelectNext(false);
  EXPECT_EQ(root.Current, a);
}

TEST(TGroupTest, FocusedEventsRunThroughThePhases) {
  TTestRoot root{20, 10};
  // Neither pre nor post is selectable, so the keys reach them through their phase options and not
  // through the focus.
  auto* pre = root.Insert(std::make_unique<TFill>(TRect(0, 0, 1, 1), U'p', false));
  pre->Options |= ofPreProcess;
  pre->Consume = false;
  auto* post = root.Insert(std::make_unique<TFill>(TRect(0, 0, 1, 1), U'q', false));
  post->Options |= ofPostProcess;
  auto* focus = root.Insert(std::make_unique<TFill>(TRect(0, 0, 1, 1), U'f'));
  focus->Consume = false;
  TEvent e = TEvent::Key('x');
  root.HandleEvent(e);
  EXPECT_EQ(pre->Keys, "x");
  EXPECT_EQ(focus->Keys, "x");
  EXPECT_EQ(post->Keys, "x");
  // The post-process view still has Consume set and clears the key after the other two let it
  // pass.
  EXPECT_EQ(e.What, evNothing);
  focus->Consume = true;
  TEvent e2 = TEvent::Key('y');
  root.HandleEvent(e2);
  EXPECT_EQ(post->Keys, "x");
}

TEST(TGroupTest, MouseGoesToTopmostViewUnderIt) {
  TTestRoot root{20, 10};
  auto* back = root.Insert(std::make_unique<TFill>(TRect(0, 0, 10, 5), U'b'));
  auto* front = root.Insert(std::make_unique<TFill>(TRect(2, 2, 6, 4), U'f'));
  // Makes the lower view current first, so that the click at (3, 3), which lies in both, has to
  // change the selection.
  back->Select();
  TEvent e = TEvent::MouseAt(evMouseDown, {3, 3});
  root.HandleEvent(e);
  EXPECT_EQ(root.Current, front);
  TEvent e2 = TEvent::MouseAt(evMouseDown, {8, 1});
  root.HandleEvent(e2);
  EXPECT_EQ(root.Current, back);
}

TEST(TGroupTest, DrawsBackToFrontWithShadow) {
  TTestRoot root{20, 10};
  root.Insert(std::make_unique<TFill>(TRect(0, 0, 20, 10), U'.'));
  auto* box = root.Insert(std::make_unique<TFill>(TRect(2, 1, 5, 3), U'#'));
  // The shadow lies two columns right and one row down, and changes attributes but not characters.
  // For the box (2,1)-(5,3) it reaches (4,3) and (6,3), while (3,3) and (5,1) keep their colour.
  box->State |= sfShadow;
  root.Paint();
  EXPECT_EQ(root.Screen.Text(TRect(0, 0, 8, 4)), "........\n..###...\n..###...\n........");
  EXPECT_EQ(root.Screen.At(5, 2).Attr, 0x08);
  EXPECT_EQ(root.Screen.At(6, 3).Attr, 0x08);
  EXPECT_EQ(root.Screen.At(4, 3).Attr, 0x08);
  EXPECT_EQ(root.Screen.At(3, 3).Attr, 0x1F);
  EXPECT_EQ(root.Screen.At(5, 1).Attr, 0x1F);
}

TEST(TGroupTest, ExecViewInsertsRunsAndRemovesABorrowedView) {
  TTestRoot root{20, 10};
  auto* first = root.Insert(std::make_unique<TFill>(TRect(0, 0, 2, 2), U'a'));
  // The group lives on the stack, so ExecView may only borrow it: afterwards it has no owner and
  // the root is back to one subview with its former current view.
  TGroup modal(TRect(1, 1, 4, 4));
  auto* child = modal.Insert(std::make_unique<TFill>(TRect(0, 0, 1, 1), U'm'));
  root.Queue.push_back(TEvent::Key('k'));
  root.Queue.push_back(TEvent::Command(cmOK));
  EXPECT_EQ(root.ExecView(&modal), cmOK);
  EXPECT_EQ(child->Keys, "k");
  EXPECT_EQ(modal.Owner, nullptr);
  EXPECT_EQ(root.SubViews().size(), 1u);
  EXPECT_EQ(root.Current, first);
  EXPECT_EQ(root.ExecView(nullptr), cmCancel);
}

TEST(TGroupTest, NestedExecViewsEachEndTheirOwnLoop) {
  TTestRoot root{20, 10};
  TGroup outer(TRect(0, 0, 10, 10));
  TGroup inner(TRect(1, 1, 3, 3));
  inner.Insert(std::make_unique<TFill>(TRect(0, 0, 1, 1), U'i'));
  // The outer loop runs the inner view when it sees the command 1000.
  struct TRunner : TFill {
    using TFill::TFill;
    TView* Inner = nullptr;
    void HandleEvent(TEvent& e) override {
      if (e.What == evCommand && e.Message.Command == 1000) {
        // While outer runs, Owner is outer and Owner->Owner is the root, so inner runs beside
        // outer and not inside it.
        Owner->Owner->ExecView(Inner);
        ClearEvent(e);
        return;
      }
      TFill::HandleEvent(e);
    }
  };
  auto* runner = outer.Insert(std::make_unique<TRunner>(TRect(0, 0, 1, 1), U'r'));
  runner->Inner = &inner;
  // The command 1000 starts inner from within outer's loop, the first cmOK ends inner and the
  // second ends outer. Were both loops ended by one cmOK, an event would be left in the queue.
  root.Queue = {TEvent::Command(1000), TEvent::Command(cmOK), TEvent::Command(cmOK)};
  EXPECT_EQ(root.ExecView(&outer), cmOK);
  EXPECT_TRUE(root.Queue.empty());
}

// A receiver gets a payload only as the type it was sent as; Message answers
// the view that handled the event.
TEST(TMessageTest, PayloadsAnswerOnlyForTheirOwnType) {
  TFill view(TRect(0, 0, 1, 1), U'x');
  const std::string path = "/tmp";
  // Both broadcasts carry the same command, so only the type of the payload can decide which
  // accessor answers.
  const TMessageInfo byView = TEvent::Broadcast(cmReceivedFocus, &view).Message.Info;
  const TMessageInfo byPath = TEvent::Broadcast(cmReceivedFocus, &path).Message.Info;
  const TMessageInfo none = TEvent::Command(cmOK).Message.Info;
  EXPECT_EQ(byView.View(), &view);
  EXPECT_EQ(byView.Path(), nullptr);
  EXPECT_EQ(byPath.Path(), &path);
  EXPECT_EQ(byPath.View(), nullptr);
  EXPECT_EQ(byPath.Entry(), nullptr);
  EXPECT_EQ(none.View(), nullptr);
  EXPECT_EQ(Message(&view, evKeyDown, 0, nullptr), &view);
  view.Consume = false;
  EXPECT_EQ(Message(&view, evKeyDown, 0, nullptr), nullptr);
}

TEST(TViewTest, MapColorFollowsThePaletteChain) {
  struct TPal : TGroup {
    TPalette P;
    TPal(TPalette p) : TGroup(TRect(0, 0, 5, 5)), P(std::move(p)) {}
    const TPalette* GetPalette() const override { return &P; }
  };
  // Palette entries count from 1 and each one is an index into the owner's palette. Colour 1 of
  // leaf gives 2, entry 2 of mid gives 1, and entry 1 of top is 0x11. Leaf has no entry 2, which
  // yields 0xCF.
  TPal top({0x11, 0x22, 0x33});
  auto* mid = top.Insert(std::make_unique<TPal>(TPalette{3, 1}));
  auto* leaf = mid->Insert(std::make_unique<TPal>(TPalette{2}));
  EXPECT_EQ(leaf->MapColor(1), 0x11);
  EXPECT_EQ(mid->MapColor(1), 0x33);
  EXPECT_EQ(leaf->MapColor(2), 0xCF);
}

}  // namespace
