#include "framework/drivers/key_decoder.h"

#include "platform/text.h"

namespace {
constexpr char32_t kEscChar = 27;
constexpr char32_t kDelChar = 127;

bool IsAsciiPrintable(char32_t c) { return c >= 32 && c < 127; }

// Control characters and their keys; 0 where the character is no key.
uint16_t ControlKey(char32_t c) {
  switch (c) {
    case 8:
    case kDelChar:
      return kb::Back;
    case 9:
      return kb::Tab;
    case 10:
    case 13:
      return kb::Enter;
    default:
      return (c >= 1 && c <= 26) ? static_cast<uint16_t>(c) : 0;
  }
}
}  // namespace

TKeyDecoder::TKeyDecoder(int escDelayMs, bool metaBit) : EscDelayMs(escDelayMs), MetaBit(metaBit) {}

void TKeyDecoder::FeedChar(char32_t c, int64_t nowMs) {
  ExpirePending(nowMs);
  if (MetaBit && c >= 0x80 && c <= 0xFF && IsAsciiPrintable(c & 0x7F)) {
    DecodeChar(kEscChar, nowMs);
    c &= 0x7F;
  }
  DecodeChar(c, nowMs);
}

void TKeyDecoder::FeedKey(uint16_t keyCode, uint8_t shift, int64_t nowMs) {
  ExpirePending(nowMs);
  // ESC before a function key is how some terminals send Alt with it.
  if (State == TState::Esc) shift |= kb::AltState;
  State = TState::Idle;
  Ready.push_back(TEvent::Key(keyCode, shift));
}

void TKeyDecoder::FlushPending() {
  if (State == TState::Esc) EmitEsc();
  State = TState::Idle;
}

bool TKeyDecoder::Next(TEvent& event, int64_t nowMs) {
  ExpirePending(nowMs);
  if (Ready.empty()) return false;
  event = Ready.front();
  Ready.pop_front();
  return true;
}

int64_t TKeyDecoder::MsUntilDue(int64_t nowMs) const {
  if (State == TState::Idle) return -1;
  const int64_t left = EscTime + EscDelayMs - nowMs;
  return left > 0 ? left : 0;
}

void TKeyDecoder::ExpirePending(int64_t nowMs) {
  if (State == TState::Idle || nowMs - EscTime < EscDelayMs) return;
  if (State == TState::Esc) EmitEsc();
  State = TState::Idle;  // an unfinished sequence is dropped
}

void TKeyDecoder::EmitEsc() {
  State = TState::Idle;
  Ready.push_back(TEvent::Key(kb::Esc));
}

// Takes c into an unknown escape sequence; false when c does not belong to
// it (the sequence is then dropped and c read on its own).
bool TKeyDecoder::ContinueSequence(char32_t c, int64_t nowMs) {
  State = TState::Idle;
  if (c >= 0x20 && c <= 0x3F) {  // parameter and intermediate bytes
    State = TState::Sequence;
    EscTime = nowMs;
    return true;
  }
  return c >= 0x40 && c <= 0x7E;  // the final byte ends it
}

void TKeyDecoder::DecodeChar(char32_t c, int64_t nowMs) {
  if (State == TState::Sequence && ContinueSequence(c, nowMs)) return;
  if (State == TState::Esc) {
    if (c == U'[') {
      State = TState::Sequence;
      EscTime = nowMs;
      return;
    }
    uint16_t alt = c < 128 ? kb::AltCode(static_cast<char>(c)) : 0;
    if (c == U' ') alt = kb::AltSpace;
    if (alt != 0) {
      State = TState::Idle;
      Ready.push_back(TEvent::Key(alt, kb::AltState));
      return;
    }
    // Nothing Alt can make of it: the ESC was a key of its own.
    EmitEsc();
  }
  if (c == kEscChar) {
    State = TState::Esc;
    EscTime = nowMs;
    return;
  }
  if (text::IsAsciiControl(c)) {
    const uint16_t key = ControlKey(c);
    if (key == 0) return;
    const bool letter = key == c;
    Ready.push_back(TEvent::Key(key, letter ? kb::CtrlState : 0));
    return;
  }
  // C1 controls and what is no character at all are dropped.
  if (text::IsControl(c) || !text::IsScalarValue(c)) return;
  Ready.push_back(TEvent::Char(text::EncodeUtf8(c)));
}
