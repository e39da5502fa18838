/*
 * Checks how a lone Esc turns the next key into its Alt form, as on terminals that cannot send
 * Alt. ToAltKey() does the conversion by itself; TEscPrefix adds the timing, armed with the time
 * of the Esc and then asked about each event. Times are passed in as plain milliseconds, so no
 * test waits.
 */
#include "framework/esc_prefix.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ToAltKey, LettersDigitsSpaceAndFunctionKeys) {
  struct Case {
    const char* name;
    TEvent key;
    bool turned;
    uint16_t keyCode;
  };
  const Case cases[] = {
      {"letter", TEvent::Char("d"), true, kb::AltCode('D')},
      {"capital letter", TEvent::Char("X"), true, kb::AltX},
      {"digit", TEvent::Char("3"), true, kb::AltCode('3')},
      {"space", TEvent::Char(" "), true, kb::AltSpace},
      {"space key", TEvent::Key(kb::Space), true, kb::AltSpace},
      {"F-key keeps its code", TEvent::Key(kb::F10), true, kb::F10},
      {"umlaut", TEvent::Char("ä"), false, 0},
      {"punctuation", TEvent::Char("-"), false, 0},
      {"arrow", TEvent::Key(kb::Down), false, kb::Down},
      {"Ctrl letter", TEvent::Key(kb::Ctrl('A'), kb::CtrlState), false, kb::Ctrl('A')},
      {"already Alt", TEvent::Key(kb::AltX, kb::AltState), false, kb::AltX},
  };
  for (const Case& c : cases) {
    TKeyEvent key = c.key.KeyDown;
    const uint16_t before = key.KeyCode;
    EXPECT_EQ(ToAltKey(key), c.turned) << c.name;
    // A refused key must come back unchanged, so it is compared with its code from before the
    // call; the keyCode column counts only for converted keys.
    EXPECT_EQ(key.KeyCode, c.turned ? c.keyCode : before) << c.name;
    if (c.turned) {
      EXPECT_EQ(key.ControlKeyState & kb::AltState, kb::AltState) << c.name;
    }
  }
}

TEST(EscPrefix, TheNextKeyWithinASecondBecomesAnAltKey) {
  struct Case {
    const char* name;
    // The limit is inclusive: 1000 still converts, 1001 does not.
    int64_t keyAtMs;  // after the Esc at 10000
    TEvent between;   // an event in between, evNothing for none
    bool alt;
  };
  const Case cases[] = {
      {"at once", 10, TEvent(), true},
      {"within the second", 990, TEvent(), true},
      {"exactly a second", 1000, TEvent(), true},
      {"too late", 1001, TEvent(), false},
      {"another key came first", 100, TEvent::Key(kb::Down), false},
      {"a click came first", 100, TEvent::MouseAt(evMouseDown, TPoint{1, 1}), false},
      {"a command between does not count", 100, TEvent::Command(cmOK), true},
  };
  for (const Case& c : cases) {
    TEscPrefix prefix;
    prefix.Arm(10000);
    if (c.between.What != evNothing) {
      TEvent between = c.between;
      // The event in between comes at half the time, for example at 10050 for a key at 10100. A
      // key or click uses up the Esc; a command leaves it armed.
      prefix.Apply(between, 10000 + c.keyAtMs / 2);
    }
    TEvent key = TEvent::Char("d");
    EXPECT_EQ(prefix.Apply(key, 10000 + c.keyAtMs), c.alt) << c.name;
    EXPECT_EQ(key.KeyDown.KeyCode, c.alt ? kb::AltCode('D') : uint16_t{'d'}) << c.name;
    // The Esc counts once.
    TEvent again = TEvent::Char("d");
    EXPECT_FALSE(prefix.Apply(again, 10000 + c.keyAtMs + 1)) << c.name;
  }
  TEscPrefix unarmed;
  TEvent key = TEvent::Char("d");
  // Time 0 matters here: an unarmed prefix must not pass for one armed at 0.
  EXPECT_FALSE(unarmed.Apply(key, 0));
}

}  // namespace
