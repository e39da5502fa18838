/*
 * Checks that HotLetter takes the marked letter out of a text and that TypedLetter and AltLetter
 * turn key events into letters of the same upper-case form, so the two sides can be compared
 * directly.
 */
#include "framework/hot_letter.h"

#include <gtest/gtest.h>

#include "framework/keys.h"

namespace {

TEST(HotLetter, OneRuleForEveryText) {
  struct Case {
    const char* Text;
    char32_t Hot;
  };
  // An empty pair, an unclosed tilde or a control character between tildes gives 0, meaning no hot
  // letter.
  const Case cases[] = {
      {"~D~atei", U'D'}, {"~d~atei", U'D'}, {"~Ä~ndern", U'Ä'}, {"~ö~ffnen", U'Ö'},
      {"O~K~", U'K'},    {"ohne", 0},       {"~~x", 0},         {"ende~", 0},
      {"~\x1b~x", 0},    {"~\t~x", 0},      {"~\x7f~x", 0},     {"~\xc2\x85~x", 0},  // C1 NEL
      {"~1~", U'1'},     {"~ß~", U'ß'},
  };
  for (const Case& c : cases) EXPECT_EQ(HotLetter(c.Text), c.Hot) << c.Text;
}

TEST(HotLetter, KeysGiveTheirLetterUpperCased) {
  EXPECT_EQ(TypedLetter(TEvent::Char("ä").KeyDown), U'Ä');
  EXPECT_EQ(TypedLetter(TEvent::Char("x").KeyDown), U'X');
  EXPECT_EQ(TypedLetter(TEvent::Key(kb::Enter).KeyDown), 0U);
  EXPECT_EQ(TypedLetter(TEvent::Key(kb::AltCode('X'), kb::AltState).KeyDown), 0U);
  EXPECT_EQ(AltLetter(TEvent::Key(kb::AltCode('X'), kb::AltState).KeyDown), U'X');
  EXPECT_EQ(AltLetter(TEvent::Char("x").KeyDown), 0U);
  EXPECT_EQ(AltLetter(TEvent::Key(kb::AltSpace, kb::AltState).KeyDown), U'≡');
  // The ä event is built as a typed character and given the Alt state by hand; AltLetter then has
  // to find the letter without an Alt key code.
  TEvent altUmlaut = TEvent::Char("ä");
  altUmlaut.KeyDown.ControlKeyState = kb::AltState;
  EXPECT_EQ(AltLetter(altUmlaut.KeyDown), U'Ä');
}

}  // namespace
