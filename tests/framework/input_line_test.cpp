/*
 * Drives TInputLine through a TControlRoot with keys and mouse presses, then checks its text,
 * cursor, selection and drawn cells. SetData leaves the whole text selected with the cursor at the
 * end, so the first key of many tests either replaces that selection or drops it. CurPos,
 * SelStart, SelEnd and MaxLen count characters, while Cursor and the drawn text count screen
 * cells.
 */
#include "framework/input_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/test_root.h"

namespace {

TEvent K(uint16_t code, uint8_t shift = 0) { return TEvent::Key(code, shift); }
TEvent T(const std::string& utf8) { return TEvent::Char(utf8); }

struct EditCase {
  const char* name;
  std::string initial;  // set with SetData: all selected, cursor at the end
  int maxLen;
  std::vector<TEvent> events;
  std::string expected;
  int cursor;
};

class InputLineTest : public ::testing::Test {
 protected:
  // The root owns the line, and the pointer here refers to the newest one. The view starts at
  // screen column 2, and its first and last columns are kept for the arrows, so text begins at
  // screen column 3 and has width - 2 cells. Adding a line also gives it the focus, so a second
  // call redirects the keys to the new line.
  TInputLine* MakeLine(const std::string& initial, int maxLen, int width = 20) {
    line = root.Add(std::make_unique<TInputLine>(TRect(2, 1, 2 + width, 2), maxLen));
    line->SetData(initial);
    return line;
  }
  TControlRoot root;
  TInputLine* line = nullptr;
};

TEST_F(InputLineTest, EditingTable) {
  const TEvent shiftLeft = K(kb::Left, kb::ShiftState);
  // Two rows traced: with abc, End puts the cursor at 3, Ctrl-S twice at 1 and Ctrl-D at 2, so X
  // gives abXc with the cursor at 3. With one two three, Ctrl-Left goes from 13 to 8 and then to
  // 4, so Y lands before two and the cursor ends at 5.
  const EditCase cases[] = {
      {"typing into an empty line", "", 10, {T("a"), T("b"), T("c")}, "abc", 3},
      {"first key replaces the selected text", "hello", 10, {T("x")}, "x", 1},
      {"End then Backspace", "hello", 10, {K(kb::End), K(kb::Back)}, "hell", 4},
      {"Home then Del", "hello", 10, {K(kb::Home), K(kb::Del)}, "ello", 0},
      {"insert inside",
       "hello",
       10,
       {K(kb::Home), K(kb::Right), K(kb::Right), T("X")},
       "heXllo",
       3},
      {"Ctrl-S and Ctrl-D move",
       "abc",
       10,
       {K(kb::End), K(kb::Ctrl('S')), K(kb::Ctrl('S')), K(kb::Ctrl('D')), T("X")},
       "abXc",
       3},
      {"refused at MaxLen", "hello", 5, {K(kb::End), T("!")}, "hello", 5},
      {"typing stops at MaxLen",
       "hel",
       5,
       {K(kb::End), T("l"), T("o"), T("X"), T("Y")},
       "hello",
       5},
      {"Ctrl-Y clears", "hello", 10, {K(kb::Home), K(kb::CtrlY)}, "", 0},
      {"Ins overwrites", "hello", 10, {K(kb::Home), K(kb::Ins), T("H"), T("E")}, "HEllo", 2},
      {"overwrite at MaxLen still replaces",
       "hello",
       5,
       {K(kb::Home), K(kb::Ins), T("J")},
       "Jello",
       1},
      {"overwrite appends at the end", "ab", 10, {K(kb::End), K(kb::Ins), T("c")}, "abc", 3},
      {"Shift+Left selects, typing replaces",
       "hello",
       10,
       {K(kb::End), shiftLeft, shiftLeft, T("P")},
       "helP",
       4},
      {"Shift+Home then Del",
       "hello",
       10,
       {K(kb::End), K(kb::Left), K(kb::Home, kb::ShiftState), K(kb::Del)},
       "o",
       0},
      {"Backspace deletes the selection", "hello", 10, {K(kb::Back)}, "", 0},
      {"plain movement drops the selection", "hello", 10, {K(kb::Left), K(kb::Del)}, "hell", 4},
      {"Ctrl-Right to the next word",
       "one two three",
       20,
       {K(kb::Home), K(kb::CtrlRight), T("X")},
       "one Xtwo three",
       5},
      {"Ctrl-Left to the word start",
       "one two three",
       20,
       {K(kb::CtrlLeft), K(kb::CtrlLeft), T("Y")},
       "one Ytwo three",
       5},
      {"Left at the start and Right at the end stay",
       "ab",
       10,
       {K(kb::Home), K(kb::Left), T("<"), K(kb::End), K(kb::Right), T(">")},
       "<ab>",
       4},
      {"Backspace at the start does nothing", "ab", 10, {K(kb::Home), K(kb::Back)}, "ab", 0},
      {"Del at the end does nothing", "ab", 10, {K(kb::End), K(kb::Del)}, "ab", 2},
      {"UTF-8 characters count as one", "äöü", 3, {K(kb::End), T("ß")}, "äöü", 3},
      {"UTF-8 backspace removes one character",
       "äöü",
       3,
       {K(kb::End), K(kb::Back), T("ß")},
       "äöß",
       3},
      {"UTF-8 insert between characters", "äö", 5, {K(kb::Home), K(kb::Right), T("€")}, "ä€ö", 2},
      {"MaxLen 0 accepts nothing", "", 0, {T("a")}, "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new root and line for each case keep the overwrite mode, selection and scroll position of
    // one case out of the next.
    TControlRoot fresh;
    auto* l = fresh.Add(std::make_unique<TInputLine>(TRect(0, 0, 20, 1), c.maxLen));
    l->SetData(c.initial);
    for (const TEvent& e : c.events) fresh.Send(e);
    EXPECT_EQ(l->Data, c.expected);
    EXPECT_EQ(l->CurPos, c.cursor);
  }
}

TEST_F(InputLineTest, KeysItDoesNotUseReachTheDialog) {
  MakeLine("abc", 10);
  // An event that comes back still marked evKeyDown was not consumed, which leaves it for the
  // dialog around the line.
  for (uint16_t code : {kb::Tab, kb::Enter, kb::Esc, kb::F1, kb::Up, kb::Down, kb::AltX,
                        kb::ShiftTab, kb::Ctrl('A')})
    EXPECT_EQ(root.Key(code).What, evKeyDown) << std::hex << code;
  EXPECT_EQ(line->Data, "abc");
  // A typed character that is refused is still the line's.
  MakeLine("12345", 5);
  // Without this, x would replace the selected text and be accepted. With nothing selected the
  // line is full at 5 of 5.
  line->SelectAll(false);
  EXPECT_EQ(root.Send(T("x")).What, evNothing);
}

TEST_F(InputLineTest, GainingFocusSelectsAllWithCursorAtEnd) {
  MakeLine("hello", 10);
  auto* other = root.Add(std::make_unique<TInputLine>(TRect(2, 3, 22, 4), 10));
  // Adding the second line took the focus away, and the first line shows no selection then.
  EXPECT_EQ(line->SelEnd - line->SelStart, 0);
  line->Select();
  EXPECT_FALSE(other->GetState(sfFocused));
  EXPECT_EQ(line->SelStart, 0);
  EXPECT_EQ(line->SelEnd, 5);
  EXPECT_EQ(line->CurPos, 5);
  // Selected text is shown in the selection colour while focused.
  EXPECT_EQ(root.AttrAt(3, 1), 0x2F);
  // The five characters fill screen columns 3 to 7, so column 8 is the first cell behind the
  // selection.
  EXPECT_EQ(root.AttrAt(8, 1), 0x1F);
}

TEST_F(InputLineTest, DataRecordAndSetDataCut) {
  MakeLine("", 4);
  // The record is one larger than MaxLen: 4 + 1.
  EXPECT_EQ(line->DataSize(), 5u);
  line->SetData("abcdef");
  std::string out;
  line->GetData(out);
  EXPECT_EQ(out, "abcd");
  // The cut falls after four characters, although these take eight bytes in UTF-8.
  line->SetData("äöüßx");
  line->GetData(out);
  EXPECT_EQ(out, "äöüß");
  EXPECT_EQ(TInputLine(TRect(0, 0, 5, 1), 1000).MaxLen, 1000);  // a line for a path
  EXPECT_EQ(TInputLine(TRect(0, 0, 5, 1), 9999).MaxLen, TInputLine::kPathLenLimit);
}

TEST_F(InputLineTest, ArrowsShowHiddenText) {
  MakeLine("abcdefghijkl", 20, 8);  // six characters visible
  // With the cursor behind l, at 12, the last six characters fill the text cells. The right arrow
  // column stays blank because nothing is hidden on that side.
  EXPECT_EQ(root.Text(TRect(2, 1, 10, 2)), "◄ghijkl ");
  EXPECT_EQ(root.AttrAt(2, 1), 0x1A);
  root.Key(kb::Home);
  EXPECT_EQ(root.Text(TRect(2, 1, 10, 2)), " abcdef►");
  EXPECT_EQ(root.AttrAt(9, 1), 0x1A);
  // Scrolling goes only as far as the cursor needs. After eight steps it stands at 8, the first
  // visible character is c at index 2, and the cell is 1 + 8 - 2 = 7, the column of the right
  // arrow.
  for (int i = 0; i < 8; ++i) root.Key(kb::Right);
  EXPECT_EQ(root.Text(TRect(2, 1, 10, 2)), "◄cdefgh►");
  EXPECT_EQ(line->Cursor, (TPoint{7, 0}));
  // The text fits: no arrows.
  line->SetData("abc");
  EXPECT_EQ(root.Text(TRect(2, 1, 10, 2)), " abc    ");
  EXPECT_EQ(line->Cursor, (TPoint{4, 0}));
}

// A character two cells wide takes two cells: the cursor and scrolling move
// over it by characters, and one that would not fit whole is not shown.
TEST_F(InputLineTest, WideCharactersTakeTwoCells) {
  MakeLine("a東京b", 20, 8);  // six cells for the text
  // The text takes 1 + 2 + 2 + 1 = 6 cells and just fits, so the cursor goes to 1 + 6 = 7.
  EXPECT_EQ(root.Text(TRect(2, 1, 10, 2)), " a東京b ");
  EXPECT_EQ(line->Cursor, (TPoint{7, 0}));
  root.Key(kb::Left);
  EXPECT_EQ(line->Cursor, (TPoint{6, 0}));
  root.Key(kb::Left);  // over 京: two cells back
  EXPECT_EQ(line->Cursor, (TPoint{4, 0}));
  root.Press(TPoint{2 + 3, 1});  // the right half of 東 is part of 東
  EXPECT_EQ(line->CurPos, 1);
  root.Key(kb::End);
  root.Type("日本");  // ten cells: the line scrolls by whole characters
  EXPECT_EQ(line->Data, "a東京b日本");
  // Without a and 東 seven cells would remain, one too many, so 京 scrolls out as well. The
  // remaining b日本 takes five cells, which leaves one blank and puts the cursor at 1 + 5 = 6.
  EXPECT_EQ(root.Text(TRect(2, 1, 10, 2)), "◄b日本  ");
  EXPECT_EQ(line->Cursor, (TPoint{6, 0}));
  root.Key(kb::Home);
  EXPECT_EQ(root.Text(TRect(2, 1, 10, 2)), " a東京b►");
}

TEST_F(InputLineTest, DeletingAtTheEndScrollsBack) {
  MakeLine("abcdefghijkl", 20, 8);
  // Moving drops the selection made by SetData; otherwise the first Backspace would clear the
  // whole line.
  for (int i = 0; i < 4; ++i) root.Key(kb::Left);
  root.Key(kb::End);
  for (int i = 0; i < 8; ++i) root.Key(kb::Back);
  EXPECT_EQ(line->Data, "abcd");
  // Twelve characters less eight leave four. The view had started at g and must come back to the
  // start, or the rest of the text would stay hidden.
  EXPECT_EQ(root.Text(TRect(2, 1, 10, 2)), " abcd   ");
}

TEST_F(InputLineTest, MouseClickPlacesCursorDragSelectsDoubleClickSelectsAll) {
  MakeLine("abcdef", 20);
  // View column 1 holds the character at index 0, so a click in column 4 puts the cursor at 3.
  root.Press(TPoint{2 + 4, 1});  // column 4 shows the fourth character
  EXPECT_EQ(line->CurPos, 3);
  EXPECT_EQ(line->SelEnd - line->SelStart, 0);
  root.Type("X");
  EXPECT_EQ(line->Data, "abcXdef");

  // The press in column 2 anchors the selection at 1 and the drag to column 5 extends it to 4. The
  // cursor follows the moving end.
  root.Press(TPoint{2 + 2, 1}, {TPoint{2 + 5, 1}});
  EXPECT_EQ(line->SelStart, 1);
  EXPECT_EQ(line->SelEnd, 4);
  EXPECT_EQ(line->CurPos, 4);

  root.Press(TPoint{2 + 15, 1});  // beyond the text: at its end
  EXPECT_EQ(line->CurPos, 7);

  // The last argument makes this a double click. The text has seven characters by now because of
  // the X typed above.
  root.Press(TPoint{2 + 3, 1}, {}, true);
  EXPECT_EQ(line->SelStart, 0);
  EXPECT_EQ(line->SelEnd, 7);
}

TEST_F(InputLineTest, FirstClickOnAnUnselectedLineOnlySelectsIt) {
  MakeLine("abcdef", 20);
  auto* other = root.Add(std::make_unique<TInputLine>(TRect(2, 3, 22, 4), 10));
  ASSERT_TRUE(other->GetState(sfFocused));
  // On a focused line this click would put the cursor at 1. Here it only brings the focus, and
  // with it the selection of all six characters.
  root.Press(TPoint{2 + 2, 1});
  EXPECT_TRUE(line->GetState(sfFocused));
  EXPECT_EQ(line->SelEnd, 6);
}

TEST_F(InputLineTest, DerivedLineMayRewriteData) {
  MakeLine("abcdefghij", 20, 6);
  const int curBefore = line->CurPos;
  // Writing Data directly bypasses SetData, so CurPos stays at 10 while the text has only two
  // characters.
  line->Data = "ab";  // a derived line normalising its text
  EXPECT_EQ(root.Text(TRect(2, 1, 8, 2)), " ab   ");
  // Drawing shows the text and places the cursor behind it, and leaves the
  // line's own state as it was.
  TPoint at;
  ASSERT_TRUE(line->CursorPlace(at));
  EXPECT_EQ(at.X, 3);
  EXPECT_EQ(line->CurPos, curBefore);
  // End brings the cursor back into the shortened text, so x is appended at index 2.
  root.Key(kb::End);
  root.Type("x");
  EXPECT_EQ(line->Data, "abx");
}

TEST_F(InputLineTest, InsToggleShowsBlockCursor) {
  MakeLine("", 10);
  EXPECT_FALSE(line->GetState(sfCursorIns));
  root.Key(kb::Ins);
  // Ins switches the block shape on and off; the cursor itself stays visible throughout.
  EXPECT_TRUE(line->GetState(sfCursorIns));
  root.Key(kb::Ins);
  EXPECT_FALSE(line->GetState(sfCursorIns));
  EXPECT_TRUE(line->GetState(sfCursorVis));
}

}  // namespace
