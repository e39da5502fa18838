#include "framework/drivers/terminal_output.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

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

// A row over a set without German letters: stand-ins take the blanks that
// follow them in their field, or are cut at the field's end; frames and a
// change of colour end a field, so columns stay where they are.
TEST(TerminalOutputTest, LongerStandInsKeepTheColumns) {
  const TReplacer replace = [](char32_t c, char32_t /*next*/) {
    if (c == U'ß') return std::u32string(U"ss");
    if (c == U'ä') return std::u32string(U"ae");
    return std::u32string(1, c);
  };
  const auto row = [](const std::u32string& chars, std::u32string attrs = {}) {
    std::vector<TCell> cells;
    for (std::size_t i = 0; i < chars.size(); ++i)
      cells.push_back({chars[i], static_cast<uint8_t>(i < attrs.size() ? attrs[i] - U'0' : 7)});
    return cells;
  };
  const auto shown = [](const std::vector<TCell>& cells) {
    std::u32string s;
    for (const TCell& c : cells) s += c.Ch;
    return s;
  };
  struct TCase {
    std::u32string In;
    std::u32string Attrs;
    std::u32string Out;
  };
  const TCase cases[] = {
      {U"Groß  │Köln", U"", U"Gross │Köln"},      // takes a blank of its field
      {U"Straße│x", U"", U"Strass│x"},            // no blank: cut at the frame
      {U"Mädchen   F3 ", U"", U"Maedchen  F3 "},  // the gap gives, F3 stays
      {U"a ä b", U"", U"a ae "},                  // single blanks stay: cut at the end
      {U"ßx", U"12", U"sx"},                      // a colour change ends the field
      {U"ab", U"", U"ab"},
  };
  for (const TCase& c : cases) {
    const std::vector<TCell> in = row(c.In, c.Attrs);
    const std::vector<TCell> out = LaidOutRow(in.data(), static_cast<int>(in.size()), replace);
    EXPECT_EQ(shown(out), c.Out);
    ASSERT_EQ(out.size(), in.size());
    if (!c.Attrs.empty()) {
      EXPECT_EQ(out[1].Attr, 2);
    }
  }
}

}  // namespace
