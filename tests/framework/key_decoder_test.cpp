/*
 * Feeds TKeyDecoder characters and function keys with made-up times and checks the key events that
 * Next hands out. An ESC is ambiguous until another key arrives or the delay runs out, so time is
 * an input like the characters, and no test has to sleep. MsUntilDue tells how long a pending ESC
 * still has to wait, and FlushPending ends that wait early.
 */
#include "framework/drivers/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr char32_t kEsc = 27;

// One piece of terminal input at a time in milliseconds.
struct TInput {
  char32_t Char = 0;  // a typed character, or 0 for a function key
  uint16_t Key = 0;   // a function key's framework code
  int64_t At = 0;
};

TInput Ch(char32_t c, int64_t at) { return TInput{c, 0, at}; }
TInput Fn(uint16_t key, int64_t at) { return TInput{0, key, at}; }

struct TExpected {
  uint16_t KeyCode;
  std::string Text;
  // Shift state expected in the event. A row that leaves it out demands that no modifier is set.
  uint8_t Shift = 0;
};

struct TCase {
  const char* Name;
  std::vector<TInput> Inputs;
  int64_t AskAt;  // when the events are collected
  std::vector<TExpected> Events;
  // Makes the decoder read the high bit of a byte as Alt: 0xF8 is 0x78, the letter x, with bit 7
  // set.
  bool MetaBit = false;
};

// Feeds all input before asking for the first event, so the decoder has to judge gaps by the times
// of the input, not by the time of asking. An ESC at 0 followed by x at 60 must still come out as
// two keys when both are collected at 60.
std::vector<TEvent> Decode(const TCase& c) {
  TKeyDecoder decoder(TKeyDecoder::kDefaultEscDelayMs, c.MetaBit);
  for (const TInput& in : c.Inputs) {
    if (in.Char != 0)
      decoder.FeedChar(in.Char, in.At);
    else
      decoder.FeedKey(in.Key, 0, in.At);
  }
  std::vector<TEvent> out;
  TEvent e;
  while (decoder.Next(e, c.AskAt)) out.push_back(e);
  return out;
}

TEST(KeyDecoderTest, DecodesTerminalInput) {
  constexpr int64_t later = 1000;
  // The delay is 50 ms: a letter at 49 still makes Alt, while an ESC alone is due at 50. Alt goes
  // with ASCII letters, digits, space and function keys, but ä after ESC gives two separate
  // events. Characters such as ø and € share the key code 0xFE and can be told apart only by their
  // Text. An unknown sequence is swallowed up to its final ~, so none of its characters turns up
  // as typed text.
  const TCase cases[] = {
      {"lone ESC after the delay", {Ch(kEsc, 0)}, 50, {{kb::Esc, ""}}},
      {"ESC x is Alt-X", {Ch(kEsc, 0), Ch('x', 10)}, 10, {{kb::AltX, "", kb::AltState}}},
      {"ESC X is Alt-X too", {Ch(kEsc, 0), Ch('X', 49)}, 49, {{0x2D00, "", kb::AltState}}},
      {"ESC 1 is Alt-1", {Ch(kEsc, 0), Ch('1', 5)}, 5, {{0x7800, "", kb::AltState}}},
      {"ESC space is Alt-Space", {Ch(kEsc, 0), Ch(' ', 5)}, 5, {{kb::AltSpace, "", kb::AltState}}},
      {"letter after the delay is no Alt",
       {Ch(kEsc, 0), Ch('x', 60)},
       60,
       {{kb::Esc, ""}, {'x', "x"}}},
      {"ESC ESC: two Esc keys", {Ch(kEsc, 0), Ch(kEsc, 5)}, later, {{kb::Esc, ""}, {kb::Esc, ""}}},
      {"ESC before a non-letter", {Ch(kEsc, 0), Ch(U'ä', 5)}, 5, {{kb::Esc, ""}, {0x84, "ä"}}},
      {"ESC before a function key gives Alt with it",
       {Ch(kEsc, 0), Fn(kb::Left, 5)},
       5,
       {{kb::Left, "", kb::AltState}}},
      {"meta byte", {Ch(0xF8, 0)}, 0, {{kb::AltX, "", kb::AltState}}, true},
      {"no meta bit: the byte is a character", {Ch(0xF8, 0)}, 0, {{0xFE, "ø"}}},
      {"umlaut", {Ch(U'ä', 0)}, 0, {{0x84, "ä"}}},
      {"euro sign has no code page byte", {Ch(U'€', 0)}, 0, {{0xFE, "€"}}},
      {"ASCII letter", {Ch('a', 0)}, 0, {{'a', "a"}}},
      {"Ctrl-Y", {Ch(25, 0)}, 0, {{kb::CtrlY, "", kb::CtrlState}}},
      {"Ctrl-C is a key", {Ch(3, 0)}, 0, {{3, "", kb::CtrlState}}},
      {"CR and LF are Enter", {Ch(13, 0), Ch(10, 1)}, 1, {{kb::Enter, ""}, {kb::Enter, ""}}},
      {"DEL and BS are Back", {Ch(127, 0), Ch(8, 1)}, 1, {{kb::Back, ""}, {kb::Back, ""}}},
      {"Tab", {Ch(9, 0)}, 0, {{kb::Tab, ""}}},
      {"NUL, FS and C1 controls are dropped",
       {Ch(28, 0), Ch(0x9B, 0), Ch('b', 0)},
       0,
       {{'b', "b"}}},
      {"unknown escape sequence is dropped whole",
       {Ch(kEsc, 0), Ch('[', 0), Ch('1', 0), Ch(';', 0), Ch('9', 0), Ch('~', 0), Ch('a', 1)},
       1,
       {{'a', "a"}}},
      {"unfinished sequence is dropped after the delay",
       {Ch(kEsc, 0), Ch('[', 0), Ch('2', 10)},
       later,
       {}},
      {"a control character ends a sequence",
       {Ch(kEsc, 0), Ch('[', 0), Ch(13, 1)},
       1,
       {{kb::Enter, ""}}},
      {"order is kept around an Alt key",
       {Ch('a', 0), Ch(kEsc, 1), Ch('x', 2), Ch('b', 3)},
       3,
       {{'a', "a"}, {kb::AltX, "", kb::AltState}, {'b', "b"}}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::vector<TEvent> got = Decode(c);
    // Must stop the test on a mismatch, because the loop below indexes both lists by the same i.
    ASSERT_EQ(got.size(), c.Events.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].What, evKeyDown);
      EXPECT_EQ(got[i].KeyDown.KeyCode, c.Events[i].KeyCode) << "event " << i;
      EXPECT_EQ(got[i].KeyDown.Text, c.Events[i].Text) << "event " << i;
      EXPECT_EQ(got[i].KeyDown.ControlKeyState, c.Events[i].Shift) << "event " << i;
    }
  }
}

TEST(KeyDecoderTest, LoneEscWaitsExactlyTheDelay) {
  TKeyDecoder decoder(50);
  TEvent e;
  // -1 means that nothing is waiting, as opposed to 0 for something due now.
  EXPECT_EQ(decoder.MsUntilDue(0), -1);
  // Fed at 100, the ESC is due at 150: nothing comes at 149, 30 ms are left at 120, and the key is
  // there at 150 exactly.
  decoder.FeedChar(kEsc, 100);
  EXPECT_FALSE(decoder.Next(e, 149));
  EXPECT_EQ(decoder.MsUntilDue(120), 30);
  ASSERT_TRUE(decoder.Next(e, 150));
  EXPECT_EQ(e.KeyDown.KeyCode, kb::Esc);
  EXPECT_EQ(decoder.MsUntilDue(150), -1);
}

TEST(KeyDecoderTest, FlushPendingEndsTheWaitAtOnce) {
  TKeyDecoder decoder(50);
  TEvent e;
  decoder.FeedChar(kEsc, 0);
  // Takes no time: the ESC becomes a finished key at once and is handed out at 1, long before it
  // would be due at 50.
  decoder.FlushPending();
  ASSERT_TRUE(decoder.Next(e, 1));
  EXPECT_EQ(e.KeyDown.KeyCode, kb::Esc);
  // A letter now is a letter, not Alt.
  decoder.FeedChar('x', 2);
  ASSERT_TRUE(decoder.Next(e, 2));
  EXPECT_EQ(e.KeyDown.KeyCode, 'x');
}

}  // namespace
