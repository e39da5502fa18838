#include "framework/label.h"

#include <gtest/gtest.h>

#include "framework/hot_letter.h"
#include "framework/input_line.h"
#include "framework/list_viewer.h"
#include "tests/support/test_root.h"

namespace {

// A label "~N~ame" over its line, a second line, and a list that leaves
// letters alone.
class LabelTest : public ::testing::Test {
 protected:
  LabelTest() {
    line = root.Add(std::make_unique<TInputLine>(TRect(2, 1, 20, 2), 20));
    label = root.Add(std::make_unique<TLabel>(TRect(2, 0, 20, 1), "~N~ame", line));
    list = root.Add(std::make_unique<TListBox>(TRect(2, 4, 20, 6), 1, nullptr));
    other = root.Add(std::make_unique<TInputLine>(TRect(2, 7, 20, 8), 20));
  }
  TControlRoot root;
  TInputLine* line = nullptr;
  TLabel* label = nullptr;
  TListBox* list = nullptr;
  TInputLine* other = nullptr;
};

TEST_F(LabelTest, AltHotKeyFocusesTheLinkFromAnyView) {
  ASSERT_TRUE(other->GetState(sfFocused));
  EXPECT_EQ(root.Key(kb::AltCode('N')).What, evNothing);
  EXPECT_TRUE(line->GetState(sfFocused));
  EXPECT_FALSE(label->GetState(sfSelected));
}

TEST_F(LabelTest, PlainHotLetterOnlyWhenTheFocusedViewLeavesIt) {
  // The focused input line types the letter itself.
  root.Type("n");
  EXPECT_EQ(other->Data, "n");
  EXPECT_TRUE(other->GetState(sfFocused));
  // A list does not use letters: the label gets it in post-process.
  list->Select();
  root.Type("N");
  EXPECT_TRUE(line->GetState(sfFocused));
  EXPECT_EQ(root.Key('x').What, evNothing);  // the line's own
}

TEST(LabelHotKey, AControlCharacterIsNoHotLetter) {
  // A label "~<Esc>..." from a script must not take Esc, Enter, Tab or
  // Backspace from its dialog: their keys carry these character codes.
  for (const char* text : {"~\x1b~x", "~\r~x", "~\t~x", "~\b~x", "~\x7f~x"}) {
    EXPECT_EQ(HotLetter(text), 0U) << static_cast<int>(text[1]);
    TControlRoot root;
    auto* line = root.Add(std::make_unique<TInputLine>(TRect(2, 1, 20, 2), 20));
    root.Add(std::make_unique<TLabel>(TRect(2, 0, 20, 1), text, line));
    auto* list = root.Add(std::make_unique<TListBox>(TRect(2, 4, 20, 6), 1, nullptr));
    list->Select();
    for (const uint16_t key : {kb::Esc, kb::Enter, kb::Tab, kb::Back}) {
      root.Key(key);
      EXPECT_FALSE(line->GetState(sfFocused)) << key;
      list->Select();
    }
  }
  EXPECT_EQ(HotLetter("~n~ame"), U'N');
}

TEST_F(LabelTest, ClickFocusesTheLink) {
  root.Press(TPoint{4, 0});
  EXPECT_TRUE(line->GetState(sfFocused));
}

TEST_F(LabelTest, DrawnHighlightedWhileTheLinkHasTheFocus) {
  EXPECT_EQ(root.Text(TRect(2, 0, 8, 1)), " Name ");
  EXPECT_EQ(root.AttrAt(2, 0), 0x70);
  EXPECT_EQ(root.AttrAt(3, 0), 0x7E);  // the hot letter
  EXPECT_EQ(root.AttrAt(4, 0), 0x70);
  line->Select();
  EXPECT_TRUE(label->Light);
  EXPECT_EQ(root.AttrAt(4, 0), 0x7F);
  EXPECT_EQ(root.AttrAt(3, 0), 0x7E);
  other->Select();
  EXPECT_FALSE(label->Light);
  EXPECT_EQ(root.AttrAt(4, 0), 0x70);
}

}  // namespace
