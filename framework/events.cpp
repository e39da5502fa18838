/*
 * Builds events from a default TEvent, filling only the part that belongs to the class in What.
 */
#include "framework/events.h"

#include "platform/text.h"

TEvent TEvent::Key(uint16_t keyCode, uint8_t shift) {
  TEvent e;
  e.What = evKeyDown;
  e.KeyDown.KeyCode = keyCode;
  e.KeyDown.ControlKeyState = shift;
  const uint8_t ch = static_cast<uint8_t>(keyCode & 0xFF);
  // Only printable ASCII becomes text: 0x1E61 has the low byte 0x61 and gives "a", while a low
  // byte of 0, 13 or 127 leaves Text empty.
  if (ch >= 32 && ch < 127) e.KeyDown.Text = std::string(1, static_cast<char>(ch));
  return e;
}

TEvent TEvent::Char(const std::string& utf8) {
  TEvent e;
  e.What = evKeyDown;
  e.KeyDown.Text = utf8;
  std::size_t pos = 0;
  const char32_t c = utf8.empty() ? 0 : text::DecodeNext(utf8, pos);
  if (c >= 32 && c < 127) {
    e.KeyDown.KeyCode = static_cast<uint16_t>(c);
  } else {
    // Characters beyond ASCII carry their code page 437 code, or 0xFE when
    // the code page has none; the text keeps the character itself.
    const int cp = text::UnicodeToCp437(c);
    // Results below 128 become 0xFE too, so a control character given as text cannot pass for a
    // key such as Enter.
    e.KeyDown.KeyCode = static_cast<uint16_t>(cp >= 128 ? cp : 0xFE);
  }
  return e;
}

TEvent TEvent::Command(uint16_t command, TMessageInfo info) {
  TEvent e;
  e.What = evCommand;
  e.Message.Command = command;
  e.Message.Info = info;
  return e;
}

TEvent TEvent::Broadcast(uint16_t command, TMessageInfo info) {
  TEvent e = Command(command, info);
  e.What = evBroadcast;
  return e;
}

// Wheel stays 0, so a wheel event needs its direction set afterwards.
TEvent TEvent::MouseAt(uint16_t what, TPoint where, uint8_t buttons, bool doubleClick) {
  TEvent e;
  e.What = what;
  e.Mouse.Where = where;
  e.Mouse.Buttons = buttons;
  e.Mouse.DoubleClick = doubleClick;
  return e;
}
