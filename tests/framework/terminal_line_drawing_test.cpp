#include "framework/drivers/terminal_line_drawing.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

// Every frame, block and arrow glyph that the framework draws has a glyph of
// the terminal's line-drawing set, so no frame is ever drawn as "?".
TEST(LineDrawingTest, FrameworkGlyphsHaveTheirLineDrawingLetter) {
  const std::pair<char32_t, char> cases[] = {
      {U'─', 'q'}, {U'│', 'x'}, {U'┌', 'l'}, {U'┐', 'k'}, {U'└', 'm'}, {U'┘', 'j'}, {U'├', 't'},
      {U'┤', 'u'}, {U'┬', 'w'}, {U'┴', 'v'}, {U'┼', 'n'}, {U'═', 'q'}, {U'║', 'x'}, {U'╔', 'l'},
      {U'╗', 'k'}, {U'╚', 'm'}, {U'╝', 'j'}, {U'╬', 'n'}, {U'░', 'a'}, {U'▒', 'a'}, {U'▓', 'a'},
      {U'█', '0'}, {U'▄', '0'}, {U'▀', '0'}, {U'■', '~'}, {U'▲', '-'}, {U'▼', '.'}, {U'◄', ','},
      {U'►', '+'}, {U'↑', '-'}, {U'↓', '.'}, {U'←', ','}, {U'→', '+'}, {U'£', '}'}, {U'◆', '`'},
  };
  for (const auto& [glyph, letter] : cases)
    EXPECT_EQ(LineDrawingFor(glyph).Letter, letter) << static_cast<unsigned>(glyph);
}

TEST(LineDrawingTest, OthersHavePlainStandInsOrNothing) {
  EXPECT_EQ(LineDrawingFor(U'≡').Plain, '=');
  EXPECT_EQ(LineDrawingFor(U'≡').Letter, 0);
  EXPECT_EQ(LineDrawingFor(U'↕').Plain, '|');
  for (char32_t c : {U'a', U'ä', U'€', U'\0', char32_t{0x10FFFF}}) {
    EXPECT_EQ(LineDrawingFor(c).Letter, 0) << static_cast<unsigned>(c);
    EXPECT_EQ(LineDrawingFor(c).Plain, 0) << static_cast<unsigned>(c);
  }
}

}  // namespace
