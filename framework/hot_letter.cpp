#include "framework/hot_letter.h"

#include "framework/keys.h"
#include "platform/text.h"

namespace {

// Upper case for hot letters: ASCII and the Latin-1 letters (ä, ö, ü, ...).
char32_t UpperLetter(char32_t c) {
  if (c >= U'a' && c <= U'z') return c - U'a' + U'A';
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
  return c;
}

// The first character of a text, upper-cased; 0 for none or a control.
char32_t FirstLetter(std::string_view text) {
  if (text.empty()) return 0;
  std::size_t pos = 0;
  const char32_t c = text::DecodeNext(text, pos);
  return text::IsControl(c) ? 0 : UpperLetter(c);
}

// The character of a key without its modifiers.
char32_t KeyLetter(const TKeyEvent& key) {
  if (!key.Text.empty()) return FirstLetter(key.Text);
  const uint8_t c = key.CharCode();
  return c >= 0x20 && c < 0x7F ? UpperLetter(c) : 0;
}

}  // namespace

char32_t HotLetter(std::string_view text) {
  const std::size_t p = text.find('~');
  if (p == std::string_view::npos || p + 1 >= text.size() || text[p + 1] == '~') return 0;
  return FirstLetter(text.substr(p + 1));
}

char32_t TypedLetter(const TKeyEvent& key) {
  if ((key.ControlKeyState & (kb::AltState | kb::CtrlState)) != 0) return 0;
  return KeyLetter(key);
}

char32_t AltLetter(const TKeyEvent& key) {
  // Alt-Space stands for Alt + the system pull-down's hot character "≡",
  // which no keyboard has.
  if (key.KeyCode == kb::AltSpace) return U'≡';
  if (const char c = kb::AltChar(key.KeyCode); c != 0) return static_cast<char32_t>(c);
  if ((key.ControlKeyState & kb::AltState) == 0) return 0;
  return KeyLetter(key);
}
