/*
 * Checks how a text is broken into rows and how the rows look once painted. WrapStaticText is
 * tested as a plain function from text and width to rows, over a table of named cases. The drawing
 * tests put text views into a dialog on a desktop and read the painted screen, so a view's
 * position is the sum of the offsets of its owners.
 */
#include "framework/static_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/dialog.h"
#include "tests/support/desktop_app.h"

namespace {

using Rows = std::vector<std::string>;

struct WrapCase {
  // Becomes part of the test's name, so it must be unique and hold nothing but letters, digits and
  // underscores.
  const char* Name;
  std::string Text;
  int Width;
  Rows Expected;
};

class WrapStaticTextTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrapStaticTextTest, GivesRows) {
  const WrapCase& c = GetParam();
  EXPECT_EQ(WrapStaticText(c.Text, c.Width), c.Expected);
}

// A \x03 at the start of a line centres that line, with half the free cells, rounded down, in
// front: abc in 8 cells gets (8 - 3) / 2 = 2 blanks. The literals are split after \x03 because a
// hex digit such as B or a would be read as part of the escape. Größe takes 7 bytes in UTF-8 yet
// fits a width of 6, since characters are counted.
INSTANTIATE_TEST_SUITE_P(
    Cases, WrapStaticTextTest,
    ::testing::Values(WrapCase{"WaitNotice",
                               "\x03"
                               "Bitte warten Sie etwas, der Befehl wird ausgeführt !",
                               30,
                               {" Bitte warten Sie etwas, der", "   Befehl wird ausgeführt !"}},
                      WrapCase{
                          "PlainWrapDropsTheBlank", "eins zwei drei", 9, {"eins zwei", "drei"}},
                      WrapCase{"BlankJustAfterTheWidth", "abcd efgh", 4, {"abcd", "efgh"}},
                      WrapCase{"LongWordIsCut", "abcdefghij", 4, {"abcd", "efgh", "ij"}},
                      WrapCase{"LongWordAfterShortOne", "ab cdefghij", 4, {"ab", "cdef", "ghij"}},
                      WrapCase{"CentredShortLine",
                               "\x03"
                               "abc",
                               8,
                               {"  abc"}},
                      WrapCase{"CentringPerLine",
                               "\x03"
                               "ab\r\x03"
                               "abcd\rlinks",
                               6,
                               {"  ab", " abcd", "links"}},
                      WrapCase{"CentreCodeOnlyAtLineStart",
                               "ab\x03"
                               "c",
                               6,
                               {"ab\x03"
                                "c"}},
                      WrapCase{"LineBreakCodes", "a\rb\r\nc\nd", 5, {"a", "b", "c", "d"}},
                      WrapCase{"EmptyLinesKept", "a\r\rb", 5, {"a", "", "b"}},
                      WrapCase{"UmlautsCountAsOneCharacter",
                               "\x03"
                               "Größe über",
                               6,
                               {"Größe", " über"}},
                      WrapCase{"ZeroWidthShowsNothing", "abc", 0, {}},
                      WrapCase{"EmptyText", "", 5, {}}),
    [](const ::testing::TestParamInfo<WrapCase>& p) { return p.param.Name; });

// The wait notice: a static text (5,2)-(35,4) in a dialog (20,8)-(60,14).
TEST(StaticTextDraw, WaitNoticeShowsTwoCentredRows) {
  TDesktopApp t;
  auto notice = std::make_unique<TDialog>(TRect(20, 8, 60, 14), "Information");
  notice->Insert(
      std::make_unique<TStaticText>(TRect(5, 2, 35, 4),
                                    "\x03"
                                    "Bitte warten Sie etwas, der Befehl wird ausgeführt !"));
  // The dialog is filled beforehand, as the move leaves notice empty.
  t.Desktop().Insert(std::move(notice));
  auto& s = t.Paint();
  // Desktop row 8 is screen row 9; the text starts at column 25.
  EXPECT_EQ(s.Text(TRect(25, 11, 55, 12)), " Bitte warten Sie etwas, der  ");
  EXPECT_EQ(s.Text(TRect(25, 12, 55, 13)), "   Befehl wird ausgeführt !   ");
  // Column 25 holds the blank from centring, so 26 is the first letter.
  EXPECT_EQ(s.AttrAt(26, 11), 0x70);  // black on gray
}

TEST(StaticTextDraw, RowsBeyondTheHeightAreNotShown) {
  TDesktopApp t(40, 10);
  auto d = std::make_unique<TDialog>(TRect(0, 0, 20, 8), "");
  d->Insert(std::make_unique<TStaticText>(TRect(2, 2, 10, 3), "eins zwei drei"));
  t.Desktop().Insert(std::move(d));
  auto& s = t.Paint();
  // "eins zwei" needs 9 cells and the view has 8, so the text wraps to three rows, of which a
  // height of 1 shows the first.
  EXPECT_EQ(s.Text(TRect(2, 3, 10, 4)), "eins    ");
  EXPECT_EQ(s.Text(TRect(2, 4, 10, 5)), "        ");
}

TEST(ParamTextDraw, LeftoverPercentShowsLiterally) {
  TDesktopApp t(40, 10);
  auto d = std::make_unique<TDialog>(TRect(0, 0, 30, 6), "");
  // printf would take "% f" for a conversion; without parameters both percent signs stay as text.
  d->Insert(std::make_unique<TParamText>(TRect(2, 2, 28, 3), "50% fertig %d"));
  d->Insert(std::make_unique<TParamText>(TRect(2, 3, 28, 4), "Wert %-4s|",
                                         TFormatParams{std::string("x")}));
  t.Desktop().Insert(std::move(d));
  auto& s = t.Paint();
  EXPECT_EQ(s.Text(TRect(2, 3, 15, 4)), "50% fertig %d");
  // The minus in %-4s pads x on the right, to 4 cells.
  EXPECT_EQ(s.Text(TRect(2, 4, 12, 5)), "Wert x   |");
}

}  // namespace
