/*
 * Edits one line of UTF-8 text that may be wider than the view. Positions are character indexes,
 * converted to byte offsets when the text is changed and to cell counts when it is drawn, because
 * a character may take several bytes and two cells. An event first brings the stored positions
 * into range, then a key goes to movement and, if not taken there, to editing; afterwards the view
 * scrolls to the cursor. Drawing computes its own positions and leaves the stored ones alone.
 */
#include "framework/input_line.h"

#include <algorithm>

#include "framework/palette.h"
#include "platform/text.h"
#include "platform/unicode_chars.h"

namespace {
constexpr uint8_t kCharBackspace = 8;
constexpr uint8_t kCharLeft = 19;   // Ctrl-S
constexpr uint8_t kCharRight = 4;   // Ctrl-D
constexpr uint8_t kCharClear = 25;  // Ctrl-Y

bool IsPrintable(char32_t c) { return !text::IsAsciiControl(c); }

// The characters a key types: its text, or the code page 437 character of
// its character code; control characters are never typed.
std::string TypedText(const TKeyEvent& key) {
  std::string out;
  if (text::IsAsciiControl(key.CharCode())) return out;
  if (key.Text.empty()) {
    text::AppendUtf8(out, text::Cp437ToUnicode(key.CharCode()));
    return out;
  }
  for (std::size_t pos = 0; pos < key.Text.size();) {
    const std::size_t start = pos;
    if (IsPrintable(text::DecodeNext(key.Text, pos))) out.append(key.Text, start, pos - start);
  }
  return out;
}
}  // namespace

// A negative maxLen becomes 0, so the later casts of MaxLen to an unsigned size cannot wrap.
TInputLine::TInputLine(const TRect& bounds, int maxLen)
    : TView(bounds), MaxLen(std::clamp(maxLen, 0, kPathLenLimit)) {
  State |= sfCursorVis;
  Options |= ofSelectable;
}

const TPalette* TInputLine::GetPalette() const { return &cpInputLine; }

int TInputLine::Length() const { return static_cast<int>(text::CharCount(Data)); }

// The first and last columns are kept for the scroll arrows.
int TInputLine::VisibleWidth() const { return std::max(0, Size.X - 2); }

// Stops at the text's end, so to may lie beyond it. For one narrow, one wide and one narrow
// character, Cells(0, 3) is 1 + 2 + 1 = 4.
int TInputLine::Cells(int from, int to) const {
  int cells = 0;
  std::size_t pos = text::ByteOffset(Data, static_cast<std::size_t>(std::max(from, 0)));
  for (int i = from; i < to && pos < Data.size(); ++i)
    cells += text::CellWidth(text::DecodeNext(Data, pos));
  return cells;
}

// The first character to show so that the insertion point lies inside the
// line and no space is wasted behind the text's end. A character of two
// cells takes two.
int TInputLine::FirstToShow(int first, int cur) const {
  const int width = VisibleWidth();
  // With 20 narrow characters, width 10 and cur 20, first climbs from 0 to 10. If the text then
  // shrinks to 12 with cur 12, the second loop brings it back to 2.
  first = std::clamp(first, 0, cur);
  while (first < cur && Cells(first, cur) > width) ++first;
  while (first > 0 && Cells(first - 1, Length()) <= width) --first;
  return first;
}

TInputLine::TShownPositions TInputLine::Shown() const {
  const int len = Length();
  TShownPositions shown{};
  shown.Cur = std::clamp(CurPos, 0, len);
  shown.SelStart = std::clamp(SelStart, 0, len);
  // SelStart is clamped first, as it is the lower bound here; a reversed pair thus turns into an
  // empty selection.
  shown.SelEnd = std::clamp(SelEnd, shown.SelStart, len);
  shown.First = FirstToShow(std::clamp(FirstPos, 0, len), shown.Cur);
  return shown;
}

void TInputLine::TakeShownPositions() {
  const TShownPositions shown = Shown();
  FirstPos = shown.First;
  CurPos = shown.Cur;
  SelStart = shown.SelStart;
  SelEnd = shown.SelEnd;
}

void TInputLine::KeepCursorVisible() { FirstPos = FirstToShow(FirstPos, CurPos); }

void TInputLine::UpdateCursor() { SetCursor(Cells(FirstPos, CurPos) + 1, 0); }

void TInputLine::ClearSelection() {
  SelStart = 0;
  SelEnd = 0;
}

void TInputLine::SelectAll(bool enable) {
  SelStart = 0;
  SelEnd = enable ? Length() : 0;
  CurPos = SelEnd;
  FirstPos = 0;
  KeepCursorVisible();
  UpdateCursor();
}

void TInputLine::DeleteRange(int from, int to) {
  const std::size_t a = text::ByteOffset(Data, static_cast<std::size_t>(from));
  const std::size_t b = text::ByteOffset(Data, static_cast<std::size_t>(to));
  Data.erase(a, b - a);
}

void TInputLine::DeleteSelection() {
  DeleteRange(SelStart, SelEnd);
  CurPos = SelStart;
  ClearSelection();
}

// Types the characters of utf8 at the insertion point: over the selection,
// over the next character in overwrite mode, and never beyond MaxLen.
void TInputLine::InsertText(const std::string& utf8) {
  if (HasSelection()) DeleteSelection();
  const bool overwrite = GetState(sfCursorIns);
  for (std::size_t pos = 0; pos < utf8.size();) {
    const std::size_t start = pos;
    text::DecodeNext(utf8, pos);
    // Counted anew for each character. Overwriting removes one before adding one, so it still
    // works in a full line: "abcde" with MaxLen 5, cursor 3 and x typed gives "abcxe", while
    // insert mode stops.
    const int len = Length();
    if (overwrite && CurPos < len)
      DeleteRange(CurPos, CurPos + 1);
    else if (len >= MaxLen)
      return;
    Data.insert(text::ByteOffset(Data, static_cast<std::size_t>(CurPos)), utf8, start, pos - start);
    ++CurPos;
  }
}

// Word starts are characters after a blank; the text's ends count too.
int TInputLine::PrevWord(int pos) const {
  // Comparing single bytes is enough, as no byte of a multi-byte UTF-8 character equals a blank.
  // In "ab  cd", position 5 gives 4, and 4 gives 0.
  for (int i = pos - 1; i > 0; --i) {
    const char here = Data[text::ByteOffset(Data, static_cast<std::size_t>(i))];
    const char before = Data[text::ByteOffset(Data, static_cast<std::size_t>(i - 1))];
    if (here != ' ' && before == ' ') return i;
  }
  return 0;
}

int TInputLine::NextWord(int pos) const {
  const int len = Length();
  // From 0 in "ab  cd" the blank at 3 is followed by c, so the result is 4; from 4 no further word
  // starts and the result is the length, 6.
  for (int i = pos; i < len - 1; ++i) {
    const char here = Data[text::ByteOffset(Data, static_cast<std::size_t>(i))];
    const char after = Data[text::ByteOffset(Data, static_cast<std::size_t>(i) + 1)];
    if (here == ' ' && after != ' ') return i + 1;
  }
  return len;
}

bool TInputLine::HandleMovement(const TKeyEvent& key) {
  const bool ctrl = (key.ControlKeyState & kb::CtrlState) != 0;
  int target = 0;
  switch (key.KeyCode) {
    case kb::Left:
      target = ctrl ? PrevWord(CurPos) : CurPos - 1;
      break;
    case kb::Right:
      target = ctrl ? NextWord(CurPos) : CurPos + 1;
      break;
    case kb::CtrlLeft:
      target = PrevWord(CurPos);
      break;
    case kb::CtrlRight:
      target = NextWord(CurPos);
      break;
    case kb::Home:
      target = 0;
      break;
    case kb::End:
      target = Length();
      break;
    default:
      if (key.CharCode() == kCharLeft)
        target = CurPos - 1;
      else if (key.CharCode() == kCharRight)
        target = CurPos + 1;
      else
        return false;
  }
  // The anchor is the end of the selection away from the cursor. With 2 to 5 selected and the
  // cursor at 5, Shift+Left keeps 2 and leaves 2 to 4 selected.
  const int anchor = !HasSelection() ? CurPos : (CurPos == SelStart ? SelEnd : SelStart);
  CurPos = std::clamp(target, 0, Length());
  // Ctrl-S and Ctrl-D carry a character code, so they move without extending the selection even
  // with Shift held.
  if ((key.ControlKeyState & kb::ShiftState) != 0 && key.CharCode() == 0) {
    SelStart = std::min(anchor, CurPos);
    SelEnd = std::max(anchor, CurPos);
  } else {
    ClearSelection();
  }
  return true;
}

bool TInputLine::HandleEditKey(const TKeyEvent& key) {
  if (key.KeyCode == kb::Del) {
    if (HasSelection())
      DeleteSelection();
    else if (CurPos < Length())
      DeleteRange(CurPos, CurPos + 1);
    return true;
  }
  if (key.KeyCode == kb::Ins) {
    SetState(sfCursorIns, !GetState(sfCursorIns));
    return true;
  }
  switch (key.CharCode()) {
    case 0:
      return false;
    case kCharBackspace:
      if (HasSelection()) {
        DeleteSelection();
      } else if (CurPos > 0) {
        DeleteRange(CurPos - 1, CurPos);
        --CurPos;
      }
      return true;
    case kCharClear:
      Data.clear();
      CurPos = 0;
      ClearSelection();
      return true;
    default:
      break;
  }
  const std::string typed = TypedText(key);
  // Control characters such as Enter and Esc type nothing and stay uncleared for other views.
  if (typed.empty()) return false;
  InsertText(typed);
  return true;
}

// The character index under the mouse; the arrow column counts as the
// first visible character.
int TInputLine::MousePos(const TEvent& event) const {
  // Column 1 is cell 0. With narrow characters and FirstPos 4, a click in column 3 is cell 2 and
  // gives index 6; both halves of a wide character give the same index, and a click past the text
  // gives its length.
  const int cell = std::max(MakeLocal(event.Mouse.Where).X, 1) - 1;
  const int len = Length();
  int i = std::clamp(FirstPos, 0, len);
  for (int cells = 0; i < len; ++i) {
    cells += Cells(i, i + 1);
    if (cells > cell) break;
  }
  return i;
}

// Pressing or holding the mouse on an arrow column scrolls the text.
void TInputLine::ScrollAtEdge(const TEvent& event) {
  // Plain movement does not scroll; only the press and the repeated events of a held button do.
  if (event.What != evMouseDown && event.What != evMouseAuto) return;
  const int x = MakeLocal(event.Mouse.Where).X;
  if (x < 1 && FirstPos > 0)
    --FirstPos;
  else if (x >= Size.X - 1 && Cells(FirstPos, Length()) > VisibleWidth())
    ++FirstPos;
}

void TInputLine::TrackMouse(TEvent& event) {
  if (event.Mouse.DoubleClick) {
    SelectAll(true);
    // Uses up the rest of the drag so that it cannot replace the full selection.
    while (MouseEvent(event, evMouseMove | evMouseAuto)) {
    }
    return;
  }
  ScrollAtEdge(event);
  const int anchor = MousePos(event);
  do {
    ScrollAtEdge(event);
    CurPos = MousePos(event);
    // The anchor stays where the press began, so the block may grow to either side of it.
    SelStart = std::min(anchor, CurPos);
    SelEnd = std::max(anchor, CurPos);
    KeepCursorVisible();
    UpdateCursor();
  } while (MouseEvent(event, evMouseMove | evMouseAuto));
}

void TInputLine::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (!GetState(sfSelected)) return;
  // Editing starts from what the user sees.
  TakeShownPositions();
  switch (event.What) {
    case evMouseDown:
      TrackMouse(event);
      ClearEvent(event);
      break;
    case evKeyDown:
      if (HandleMovement(event.KeyDown) || HandleEditKey(event.KeyDown)) {
        KeepCursorVisible();
        UpdateCursor();
        ClearEvent(event);
      }
      break;
    default:
      break;
  }
}

void TInputLine::SetState(uint16_t aState, bool enable) {
  TView::SetState(aState, enable);
  // Only a focus change resets the selection; toggling sfCursorIns also comes through here and
  // must leave it alone.
  if ((aState & sfFocused) != 0) SelectAll(enable);
}

bool TInputLine::Valid(uint16_t /*command*/) { return true; }

void TInputLine::GetData(std::string& value) const { value = Data; }

void TInputLine::SetData(const std::string& value) {
  // MaxLen counts characters, not bytes, so a text with umlauts may hold more bytes than MaxLen.
  Data = text::CutChars(value, static_cast<std::size_t>(MaxLen));
  SelectAll(true);
}

void TInputLine::Draw() {
  const TShownPositions shown = Shown();
  const bool focused = GetState(sfFocused);
  const int w = VisibleWidth();
  const uint8_t color = MapColor(focused ? inputLineColor::Active : inputLineColor::Passive);
  TDrawBuffer b;
  b.MoveChar(0, U' ', color, Size.X);
  DrawText(b, shown.First, w);
  if (focused && shown.SelStart < shown.SelEnd) {
    const uint8_t selected = MapColor(inputLineColor::Selected);
    // The part scrolled off to the left is skipped: with narrow characters, First 3 and a
    // selection from 1 to 6, l is 0 and r is 3, so columns 1 to 3 are coloured.
    const int l = Cells(shown.First, std::max(shown.SelStart, shown.First));
    const int r = std::min(Cells(shown.First, shown.SelEnd), w);
    for (int i = l; i < r; ++i) b.PutAttribute(i + 1, selected);
  }
  const uint8_t arrows = MapColor(inputLineColor::Arrows);
  if (shown.First > 0) b.MoveChar(0, U'◄', arrows, 1);
  // In a view one column wide both arrows would share column 0, so the right one is left out.
  if (Cells(shown.First, Length()) > w && Size.X > 1) b.MoveChar(Size.X - 1, U'►', arrows, 1);
  WriteLine(0, 0, Size.X, Size.Y, b);
}

// The characters from first that fit into width cells, from column 1; a
// character of two cells that would not fit whole is left out.
void TInputLine::DrawText(TDrawBuffer& b, int first, int width) const {
  int x = 0;
  std::size_t pos = text::ByteOffset(Data, static_cast<std::size_t>(first));
  while (pos < Data.size()) {
    const char32_t c = text::DecodeNext(Data, pos);
    const int cells = text::CellWidth(c);
    if (x + cells > width) break;
    if (cells == 2)
      b.PutWide(x + 1, c);
    else
      b.PutChar(x + 1, c);
    x += cells;
  }
}

bool TInputLine::CursorPlace(TPoint& at) const {
  // Worked out afresh, since Data or the width may have changed after UpdateCursor last ran.
  const TShownPositions shown = Shown();
  at = TPoint{Cells(shown.First, shown.Cur) + 1, 0};
  return true;
}
