#include "framework/drivers/terminal_output.h"

#include <gtest/gtest.h>

#include <clocale>

namespace {

TEST(TerminalOutputTest, MapsPcColoursToTerminalColours) {
  struct TCase {
    uint8_t Attr;
    int Colours;
    TTerminalLook Look;
  };
  // curses: 0 black, 1 red, 2 green, 3 yellow, 4 blue, 5 magenta, 6 cyan, 7 white
  const TCase cases[] = {
      {0x1F, 256, {15, 4}},  // white on blue
      {0x1F, 16, {15, 4}},
      {0x1F, 8, {7, 4, true}},  // 8 colours: bright is bold
      {0x4E, 256, {11, 1}},     // yellow on red
      {0x31, 256, {4, 6}},      // blue on cyan
      {0x62, 256, {2, 3}},      // green on brown
      {0x70, 256, {0, 7}},
      {0x08, 256, {8, 0}},                    // dark grey on black
      {0xF0, 256, {0, 7}},                    // blink bit ignored
      {0x07, 0, {7, 0}},                      // monochrome
      {0x70, 0, {7, 0, false, false, true}},  // light surface: reversed
      {0x78, 0, {7, 0, false, true, true}},   // disabled on it: dim
      {0x2F, 0, {7, 0, true}},                // white on green: bold, not reversed
      {0x08, 0, {7, 0, false, true}},         // shadow: dim
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "attr " << int(c.Attr) << ", colours " << c.Colours);
    const TTerminalLook got = MapAttribute(c.Attr, c.Colours);
    if (c.Colours >= 8) {
      EXPECT_EQ(got.Fg, c.Look.Fg);
      EXPECT_EQ(got.Bg, c.Look.Bg);
    }
    EXPECT_EQ(got.Bold, c.Look.Bold);
    EXPECT_EQ(got.Dim, c.Look.Dim);
    EXPECT_EQ(got.Reverse, c.Look.Reverse);
  }
}

TEST(TerminalOutputTest, OnlyOneCellCharactersReachTheTerminal) {
  ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
  struct TCase {
    char32_t In;
    char32_t Out;
  };
  const TCase cases[] = {
      {U'A', U'A'},   {U'ä', U'ä'},    {U'─', U'─'},     {U'░', U'░'}, {U'€', U'€'},
      {0x00, U'?'},   {0x1B, U'?'},    {0x7F, U'?'},     {0x9B, U'?'},  // controls
      {U'中', U'?'},  {0x1F600, U'?'},                                  // two cells wide
      {0x0301, U'?'}, {0xD800, U'?'},  {0x110000, U'?'},                // no cell, no character
  };
  for (const TCase& c : cases)
    EXPECT_EQ(static_cast<uint32_t>(TerminalChar(c.In)), static_cast<uint32_t>(c.Out))
        << "U+" << std::hex << static_cast<uint32_t>(c.In);
  std::setlocale(LC_CTYPE, "C");
}

}  // namespace
