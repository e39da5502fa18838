/*
 * Sends keys, mouse presses and wheel turns through a TControlRoot to list views and checks the
 * focused item, the first visible item, the scroll bar, the selection broadcasts and the drawn
 * text. ListTest ties a list to a vertical bar: a focus move sets the bar's value, and a change of
 * the bar moves the focus. Two tests without the fixture build their own root, for two columns and
 * for a horizontal offset. Outside the key table, steps build on the focus and TopItem left by
 * earlier ones, so reordering them changes the expected numbers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/list_viewer.h"
#include "framework/scroll_bar.h"
#include "tests/support/test_root.h"

namespace {

constexpr uint8_t kNormal = 0x30;
constexpr uint8_t kFocused = 0x2F;
constexpr uint8_t kSelected = 0x3E;

// Records cmListItemSelected broadcasts.
class TSelectionListener : public TView {
 public:
  // The mask lets in broadcasts only, so the listener cannot take keys or clicks from the list.
  TSelectionListener() : TView(TRect(0, 0, 0, 0)) { EventMask = evBroadcast; }
  void HandleEvent(TEvent& e) override {
    if (e.What == evBroadcast && e.Message.Command == cmListItemSelected) ++Count;
  }
  int Count = 0;
};

// The number in the text is the item's index, so a drawn row shows directly which item it holds.
// Zero gives an empty list.
std::vector<std::string> Items(int n) {
  std::vector<std::string> out;
  for (int i = 0; i < n; ++i) out.push_back("item" + std::to_string(i));
  return out;
}

// A one-column list of five rows at (0,0) with its bar in column 20.
class ListTest : public ::testing::Test {
 protected:
  // The root owns the views; the pointers kept here only borrow them. The bar must exist before
  // the list, whose constructor takes it.
  ListTest() {
    listener = root.Add(std::make_unique<TSelectionListener>());
    bar = root.Add(std::make_unique<TScrollBar>(TRect(20, 0, 21, 5)));
    list = root.Add(std::make_unique<TListBox>(TRect(0, 0, 20, 5), 1, bar));
  }
  TControlRoot root;
  TSelectionListener* listener = nullptr;
  TScrollBar* bar = nullptr;
  TListBox* list = nullptr;
};

TEST_F(ListTest, KeyMovesAtTheEdges) {
  struct Case {
    int focusedBefore, topBefore;
    uint16_t key;
    int focused, top;
  };
  // Ten items in five rows, so TopItem runs from 0 to 5. Scrolling goes just far enough to show
  // the focus: Down from 4 gives item 5 with top 5 - 4 = 1. A page is five items, so PgUp from 7
  // gives 2, and PgDn from 7 stops at 9. Home and End stay within the visible rows (top 5 gives 5
  // and 9); Ctrl-PgUp and Ctrl-PgDn go to the ends of the whole list.
  const Case cases[] = {
      {0, 0, kb::Up, 0, 0},       {0, 0, kb::Down, 1, 0},     {4, 0, kb::Down, 5, 1},
      {9, 5, kb::Down, 9, 5},     {5, 5, kb::Up, 4, 4},       {0, 0, kb::PgDn, 5, 1},
      {7, 5, kb::PgDn, 9, 5},     {7, 5, kb::PgUp, 2, 2},     {2, 0, kb::PgUp, 0, 0},
      {7, 5, kb::Home, 5, 5},     {5, 5, kb::End, 9, 5},      {1, 0, kb::End, 4, 0},
      {1, 0, kb::CtrlPgDn, 9, 5}, {8, 5, kb::CtrlPgUp, 0, 0},
  };
  list->NewList(Items(10));
  for (const auto& c : cases) {
    // TopItem is set first, and to a window that already holds the item, so FocusItem has no
    // reason to scroll. The assertion stops the test if the starting position is not the one in
    // the table.
    list->TopItem = c.topBefore;
    list->FocusItem(c.focusedBefore);
    ASSERT_EQ(list->TopItem, c.topBefore);
    // The key counts as used even where nothing can move, such as Up on item 0.
    EXPECT_EQ(root.Key(c.key).What, evNothing);
    EXPECT_EQ(list->Focused, c.focused)
        << "key " << std::hex << c.key << " from " << c.focusedBefore;
    EXPECT_EQ(list->TopItem, c.top) << "key " << std::hex << c.key << " from " << c.focusedBefore;
    EXPECT_EQ(bar->Value, c.focused);
  }
  // One column: Left and Right are not the list's.
  EXPECT_EQ(root.Key(kb::Left).What, evKeyDown);
  EXPECT_EQ(root.Key(kb::Right).What, evKeyDown);
  EXPECT_EQ(root.Key(kb::Enter).What, evKeyDown);
}

TEST_F(ListTest, EmptyListTakesEveryKeyAndShowsEmpty) {
  for (uint16_t key : {kb::Up, kb::Down, kb::PgUp, kb::PgDn, kb::Home, kb::End, kb::CtrlPgUp,
                       kb::CtrlPgDn, kb::Space}) {
    root.Key(key);
    EXPECT_EQ(list->Focused, 0);
    EXPECT_EQ(list->TopItem, 0);
  }
  root.Press(TPoint{3, 2});
  root.Press(TPoint{3, 2}, {}, true);
  root.Wheel(TPoint{3, 2}, mwDown);
  // Space and a double click choose an item in a filled list; without items they must not
  // broadcast. Focused is 0 here too, so it does not prove that an item exists.
  EXPECT_EQ(listener->Count, 0);
  EXPECT_EQ(root.Text(TRect(0, 0, 9, 2)), " <empty> \n         ");
  TListBoxRec rec;
  list->GetData(rec);
  EXPECT_EQ(rec.Selection, 0);
  EXPECT_TRUE(rec.Items->empty());
}

TEST_F(ListTest, DrawsFocusedItemHighlightedAndCutsLongItems) {
  list->NewList({"short", "a very long entry that is cut", "third"});
  root.Key(kb::Down);
  // A row is one blank plus 19 characters, which cuts the long entry after "entry t". The 21st
  // column is the scroll bar.
  EXPECT_EQ(root.Text(TRect(0, 0, 21, 4)),
            " short              ▲\n a very long entry t▒\n third              ■\n"
            "                    ▒");
  EXPECT_EQ(root.AttrAt(0, 0), kNormal);
  EXPECT_EQ(root.AttrAt(0, 1), kFocused);
  EXPECT_EQ(root.AttrAt(19, 1), kFocused);
  // Without the focus the focused item keeps the selected colour.
  auto* other = root.Add(std::make_unique<TListBox>(TRect(0, 6, 10, 8), 1, nullptr));
  // Adding the second list took the selection from the first, which the colour check below relies
  // on.
  ASSERT_TRUE(other->GetState(sfSelected));
  EXPECT_EQ(root.AttrAt(0, 1), kSelected);
  EXPECT_EQ(root.AttrAt(0, 0), kNormal);
}

TEST_F(ListTest, UnicodeItemsAreCutByCharacters) {
  list->NewList({"Größenänderung über alle Maßen"});
  // These 19 characters take 23 bytes in UTF-8; a cut by bytes would end the row too early.
  EXPECT_EQ(root.Text(TRect(0, 0, 20, 1)), " Größenänderung über");
}

TEST_F(ListTest, MouseClickWheelAndDoubleClick) {
  list->NewList(Items(10));
  root.Press(TPoint{5, 3});
  EXPECT_EQ(list->Focused, 3);
  root.Press(TPoint{5, 7});  // below the list: not the list's click
  EXPECT_EQ(list->Focused, 3);
  root.Wheel(TPoint{5, 2}, mwDown);
  root.Wheel(TPoint{5, 2}, mwDown);
  EXPECT_EQ(list->Focused, 5);
  root.Wheel(TPoint{5, 2}, mwUp);
  EXPECT_EQ(list->Focused, 4);
  EXPECT_EQ(listener->Count, 0);
  // Focusing item 5 scrolled TopItem to 1, and the wheel step back to 4 left it there. Row 1 is
  // therefore item 2.
  root.Press(TPoint{5, 1}, {}, true);
  EXPECT_EQ(list->Focused, 2);
  EXPECT_EQ(listener->Count, 1);
  root.Key(kb::Space);
  EXPECT_EQ(listener->Count, 2);
}

TEST_F(ListTest, DragBelowTheListScrolls) {
  list->NewList(Items(10));
  root.Press(TPoint{5, 4}, {TPoint{5, 6}, TPoint{5, 6}});
  EXPECT_EQ(list->Focused, 8);  // one item per move and per auto-repeat
  EXPECT_EQ(list->TopItem, 4);
  // Row 2 is item 6 now that TopItem is 4. The eight points above the list ask for more steps than
  // that, so the focus has to stop at 0.
  root.Press(TPoint{5, 2}, {TPoint{5, -1}, TPoint{5, -1}, TPoint{5, -1}, TPoint{5, -1},
                            TPoint{5, -1}, TPoint{5, -1}, TPoint{5, -1}, TPoint{5, -1}});
  EXPECT_EQ(list->Focused, 0);
  EXPECT_EQ(list->TopItem, 0);
}

TEST_F(ListTest, FollowsItsScrollBar) {
  list->NewList(Items(10));
  // The bar's range is that of the item indexes, 0 to 9, and a page on it is one less than the
  // five rows.
  EXPECT_EQ(bar->Max, 9);
  EXPECT_EQ(bar->PgStep, 4);
  root.Press(TPoint{20, 4});  // the bar's down arrow
  EXPECT_EQ(list->Focused, 1);
  bar->SetValue(8);
  EXPECT_EQ(list->Focused, 8);
  EXPECT_EQ(list->TopItem, 4);
}

TEST_F(ListTest, NewListSetRangeAndData) {
  list->NewList(Items(10));
  list->FocusItem(7);
  list->NewList(Items(3));
  EXPECT_EQ(list->Focused, 0);
  EXPECT_EQ(list->Range, 3);
  EXPECT_EQ(bar->Max, 2);
  list->FocusItem(2);
  // Item 2 no longer exists in a range of two, so the focus drops to the last item left and the
  // bar follows.
  list->SetRange(2);
  EXPECT_EQ(list->Focused, 1);
  EXPECT_EQ(bar->Value, 1);

  list->NewList(Items(10));
  root.Key(kb::Down);
  root.Key(kb::Down);
  TListBoxRec rec;
  list->GetData(rec);
  EXPECT_EQ(rec.Selection, 2);
  // GetData hands out the address of the list's own items, so the record must not be used after
  // the list is gone.
  EXPECT_EQ(rec.Items, &list->List());

  const std::vector<std::string> other = Items(4);
  list->SetData(TListBoxRec{&other, 3});
  EXPECT_EQ(list->List(), other);
  EXPECT_EQ(list->Focused, 3);
  // A selection beyond the end is brought back to the last item, here 3 of four.
  list->SetData(TListBoxRec{&other, 99});
  EXPECT_EQ(list->Focused, 3);
}

TEST(ListColumnsTest, TwoColumnsWithDividerAndSideways) {
  TControlRoot root;
  auto* list = root.Add(std::make_unique<TListBox>(TRect(0, 0, 20, 3), 2, nullptr));
  list->NewList(Items(8));
  // Items fill the first column from top to bottom before the second starts, so Right and Left
  // move by the three rows.
  EXPECT_EQ(root.Text(TRect(0, 0, 20, 3)),
            " item0   │ item3    \n item1   │ item4    \n item2   │ item5    ");
  EXPECT_EQ(root.AttrAt(9, 0), 0x31);
  root.Key(kb::Right);
  EXPECT_EQ(list->Focused, 3);
  root.Key(kb::Right);
  EXPECT_EQ(list->Focused, 6);
  // The view scrolls by a whole column: item 6 lands at the top of the second one and item 3 at
  // the top of the first.
  EXPECT_EQ(list->TopItem, 3);
  root.Key(kb::Left);
  EXPECT_EQ(list->Focused, 3);
  root.Press(TPoint{12, 1});  // second column, second row: item 3 + 3 + 1
  EXPECT_EQ(list->Focused, 7);
  // The row would be item 3 + 3 + 2 = 8, one past the last index, 7.
  root.Press(TPoint{12, 2});  // below the last item: focus stays
  EXPECT_EQ(list->Focused, 7);
}

// A viewer over fixed lines that records the lengths it is asked for.
class TLineViewer : public TListViewer {
 public:
  TLineViewer(const TRect& r, TScrollBar* h, TScrollBar* v) : TListViewer(r, 1, h, v) {}
  // Returns the line from its first character and leaves the shift to the base class; shifting
  // here as well would apply the offset twice. The index is not checked, so the range must not
  // exceed Lines.
  std::string GetText(int item, int maxChars) override {
    Asked.push_back(maxChars);
    return Lines[static_cast<std::size_t>(item)].substr(0, static_cast<std::size_t>(maxChars));
  }
  std::vector<std::string> Lines{"0123456789abcdefghij", "short"};
  std::vector<int> Asked;
};

TEST(ListOffsetTest, HorizontalBarValueShiftsEveryLineOnce) {
  TControlRoot root;
  auto* h = root.Add(std::make_unique<TScrollBar>(TRect(0, 2, 8, 3)));
  auto* viewer = root.Add(std::make_unique<TLineViewer>(TRect(0, 0, 8, 2), h, nullptr));
  viewer->SetRange(2);
  h->SetParams(0, 0, 20, 10, 1);
  EXPECT_EQ(root.Text(TRect(0, 0, 8, 2)), " 0123456\n short  ");
  h->SetValue(3);
  // Forgets the lengths asked for by earlier drawing, so that only the next picture is counted.
  viewer->Asked.clear();
  EXPECT_EQ(root.Text(TRect(0, 0, 8, 2)), " 3456789\n rt     ");
  EXPECT_EQ(viewer->Asked, (std::vector<int>{10, 10}));  // visible width + offset
  h->SetValue(8);
  // Offset 8 lies past the end of "short", which must give a blank row.
  EXPECT_EQ(root.Text(TRect(0, 0, 8, 2)), " 89abcde\n        ");
}

}  // namespace
