#include "dialogs/checked_input_line.h"

#include <algorithm>

#include "framework/message_box.h"
#include "platform/clock.h"
#include "platform/text.h"
#include "platform/unicode_chars.h"

namespace {

int LineLength(int maxLen, TFieldKind kind) {
  if (kind != TFieldKind::String) maxLen = std::max(maxLen, 8);
  return std::clamp(maxLen, 0, TInputLine::kMaxLenLimit);
}

}  // namespace

TCheckedInputLine::TCheckedInputLine(const TRect& bounds, int maxLen, const TCharSet& chars,
                                     TFieldKind kind)
    : TInputLine(bounds, LineLength(maxLen, kind)), Chars(chars), Kind(kind) {
  EventMask |= evMessage;
}

bool TCheckedInputLine::AcceptsChar(char32_t c) const {
  if (c < 128) return InSet(Chars, static_cast<uint8_t>(c));
  return AnyText && text::IsTypable(c);
}

// A key passes when its character code is 0 (cursor and function keys) or
// in the set. A character beyond ASCII carries a code of 128 or more, which
// no set holds; every character of the key's text must be in the set too.
// A line that takes any text takes such a character when it is printable:
// the key's text, or else the code page 437 character of its code.
bool TCheckedInputLine::Accepts(const TKeyEvent& key) const {
  const uint8_t code = key.CharCode();
  if (code == 0) return true;
  if (key.Text.empty()) return AcceptsChar(code < 128 ? code : text::Cp437ToUnicode(code));
  if (code < 128 && !InSet(Chars, code)) return false;
  // The value is kept as UTF-8: bytes that are not are no character typed.
  if (!text::IsValidUtf8(key.Text)) return false;
  for (std::size_t pos = 0; pos < key.Text.size();)
    if (!AcceptsChar(text::DecodeNext(key.Text, pos))) return false;
  return true;
}

void TCheckedInputLine::FilterKey(TEvent& event) {
  if (event.KeyDown.CharCode() >= 32) {
    // Any printable key counts as typing, even one that is refused.
    Checked = false;
    CheckPending = false;
  }
  if (!Accepts(event.KeyDown)) ClearEvent(event);
}

void TCheckedInputLine::HandleCheckBroadcast(TEvent& event) {
  const uint16_t command = event.Message.Command;
  if (command == cmReceivedFocus && event.Message.Info.View() != this) {
    // Only the focus moving to another view of this dialog leaves the line;
    // the dialog itself getting the focus back (after a message box, say)
    // does not, or the same error would be reported twice.
    const TView* focused = event.Message.Info.View();
    const bool sibling = focused != nullptr && focused->Owner == Owner;
    // Check only after the focus change has completed: post the check
    // and let it come back through the dialog's event loop.
    if (sibling && Owner != nullptr && Owner->GetState(sfSelected) && !Checked && !CheckPending) {
      PutEvent(TEvent::Broadcast(cmCheckField, this));
      CheckPending = true;
    }
  } else if (command == cmCheckField && event.Message.Info.View() == this) {
    if (CheckContent()) {
      Checked = true;
    } else {
      ReportError();
      Select();
    }
    CheckPending = false;
    DrawView();
    ClearEvent(event);
  }
}

void TCheckedInputLine::HandleEvent(TEvent& event) {
  if (event.What == evKeyDown)
    FilterKey(event);
  else if (event.What == evBroadcast)
    HandleCheckBroadcast(event);
  TInputLine::HandleEvent(event);
}

void TCheckedInputLine::Draw() {
  if (Data.empty() && Kind != TFieldKind::String) {
    Data = Kind == TFieldKind::Date ? TodayText() : NowText();
    // The filled-in default is selected, so that typing replaces it.
    if (GetState(sfFocused)) SelectAll(true);
  }
  if (!GetState(sfSelected) && !GetState(sfFocused)) {
    const std::size_t first = Data.find_first_not_of(' ');
    Data.erase(0, first == std::string::npos ? Data.size() : first);
  }
  TInputLine::Draw();
}

bool TCheckedInputLine::CheckContent() {
  const bool valid = CheckDateTime(Data, Kind);
  DrawView();
  return valid;
}

void TCheckedInputLine::ReportError() {
  if (Kind == TFieldKind::Date)
    MessageBox(*this, " Falsches Datumsformat : DD.MM.JJ ", mfError | mfOKButton);
  else if (Kind == TFieldKind::Time)
    MessageBox(*this, " Falsches Uhrzeitformat :  HH:MM:SS ", mfError | mfOKButton);
}
