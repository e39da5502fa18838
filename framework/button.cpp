/*
 * Draws a push button with a shadow and turns mouse clicks, hot keys, the space bar and the
 * default-button broadcast into its command. All these triggers end in Press, which either
 * broadcasts the command to the owner or queues it as an event. Down shifts the face while the
 * mouse holds it, and AmDefault records which button currently answers cmDefault. Broadcasts about
 * focus and about enabled commands keep AmDefault and the disabled state up to date.
 */
#include "framework/button.h"

#include <algorithm>
#include <cctype>

#include "framework/group.h"
#include "framework/hot_letter.h"
#include "framework/palette.h"

namespace {

uint16_t ColorPair(uint8_t normal, uint8_t shortcut) {
  // The shortcut's palette index goes into the high byte: normal 2 and shortcut 5 give 0x0502.
  return static_cast<uint16_t>(shortcut << 8 | normal);
}
}  // namespace

TButton::TButton(const TRect& bounds, std::string_view title, uint16_t command, uint8_t flags)
    : TView(bounds),
      Title(title),
      Command(command),
      Flags(flags),
      AmDefault((flags & bfDefault) != 0) {
  // Pre- and post-processing let the button see keys while another view has the focus, which
  // IsHotKey relies on.
  Options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
  EventMask |= evBroadcast;
}

const TPalette* TButton::GetPalette() const { return &cpButton; }

// The order decides: disabled beats everything, and selected beats default. In an inactive window
// both of the latter look normal.
TAttrPair TButton::FaceColors() const {
  if (GetState(sfDisabled))
    return GetColor(ColorPair(buttonColor::Disabled, buttonColor::Disabled));
  if (GetState(sfActive)) {
    if (GetState(sfSelected))
      return GetColor(ColorPair(buttonColor::Selected, buttonColor::ShortcutSelected));
    if (AmDefault) return GetColor(ColorPair(buttonColor::Default, buttonColor::ShortcutDefault));
  }
  return GetColor(ColorPair(buttonColor::Normal, buttonColor::ShortcutNormal));
}

// Heights 2 and 3 give row 0 and height 4 gives row 1; the maximum keeps a one-row button from
// getting -1.
int TButton::TitleRow() const { return std::max(0, Size.Y / 2 - 1); }

// The face is columns 0 to W-2 with the shadow in the last column, or
// columns 1 to W-1 while pressed.
int TButton::TitleColumn() const {
  const int faceStart = Down ? 1 : 0;
  const int faceWidth = Size.X - 1;
  const int len = CStrLen(Title);
  // With width 10 and "~O~K" the face is 9 wide and the title 2, so it starts at column 3, or 4
  // while pressed. A title wider than the face starts at the face's edge.
  return faceStart + ((Flags & bfLeftJust) != 0 ? 1 : std::max(0, (faceWidth - len) / 2));
}

bool TButton::CursorPlace(TPoint& at) const {
  at = TPoint{TitleColumn(), TitleRow()};
  return true;
}

// One row of the face.
void TButton::DrawFaceRow(int y, bool withTitle, TAttrPair colors, uint8_t shadow) {
  const int w = Size.X;
  TDrawBuffer b;
  b.MoveChar(0, U' ', colors.Normal, w);
  if (Down) b.PutAttribute(0, shadow);
  if (withTitle) b.MoveCStr(TitleColumn(), Title, colors);
  if (!Down && w > 1) {
    // The top row has only a lower half block, so that the shadow seems to start below the
    // button's upper edge.
    b.PutChar(w - 1, y == 0 ? U'▄' : U'█');
    b.PutAttribute(w - 1, shadow);
  }
  WriteLine(0, y, w, 1, b);
}

void TButton::Draw() {
  if (Size.X <= 0 || Size.Y <= 0) return;
  const TAttrPair colors = FaceColors();
  const uint8_t shadow = GetColor(buttonColor::Shadow).Normal;
  // A one-row button still gets its face; it is the shadow row that is left out below.
  const int faceRows = std::max(1, Size.Y - 1);
  for (int y = 0; y < faceRows; ++y) DrawFaceRow(y, y == TitleRow(), colors, shadow);
  if (Size.Y < 2) return;
  TDrawBuffer b;
  b.MoveChar(0, U' ', shadow, Size.X);
  if (!Down) b.MoveChar(1, U'▀', shadow, Size.X - 1);
  WriteLine(0, Size.Y - 1, Size.X, 1, b);
}

void TButton::Press() {
  if ((Flags & bfBroadcast) != 0)
    Message(Owner, evBroadcast, Command, this);
  else
    PutEvent(TEvent::Command(Command, this));
}

void TButton::TrackMouse(TEvent& event) {
  // The face without the shadow column and the shadow row.
  TRect face = GetExtent();
  face.B.X -= 1;
  if (Size.Y > 1) face.B.Y -= 1;
  // The first pass uses the mouse-down event itself, so the button shows as pressed before the
  // mouse moves.
  do {
    const bool inside = face.Contains(MakeLocal(event.Mouse.Where));
    if (inside != Down) {
      Down = inside;
      DrawView();
    }
  } while (MouseEvent(event, evMouseMove | evMouseAuto));
  // The event now holds the position where tracking ended; letting go outside the face, or on the
  // shadow, cancels the click.
  const bool released = face.Contains(MakeLocal(event.Mouse.Where));
  Down = false;
  DrawView();
  ClearEvent(event);
  if (released) Press();
}

bool TButton::IsHotKey(const TKeyEvent& key) const {
  const char32_t hot = HotLetter(Title);
  if (hot == 0) return false;
  if (AltLetter(key) == hot) return true;
  // The plain letter only when the focused view did not want it.
  if (Owner == nullptr || Owner->Phase != TPhase::PostProcess) return false;
  return TypedLetter(key) == hot;
}

void TButton::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  switch (event.What) {
    case evMouseDown:
      TrackMouse(event);
      break;
    case evKeyDown:
      if (IsHotKey(event.KeyDown) || (event.KeyDown.CharCode() == ' ' && GetState(sfFocused))) {
        ClearEvent(event);
        Press();
      }
      break;
    case evBroadcast:
      HandleBroadcast(event);
      break;
    default:
      break;
  }
}

void TButton::HandleBroadcast(TEvent& event) {
  switch (event.Message.Command) {
    case cmDefault:
      // A disabled default button leaves the broadcast uncleared.
      if (AmDefault && !GetState(sfDisabled)) {
        ClearEvent(event);
        Press();
      }
      break;
    case cmReceivedFocus:
      FollowFocus(event.Message.Info.View());
      break;
    case cmCommandSetChanged:
      UpdateDisabled();
      break;
    default:
      break;
  }
}

// The default button hands its role to a sibling button while that one has
// the focus, and takes it back when any other sibling gets the focus.
void TButton::FollowFocus(const TView* focused) {
  // Only buttons created with bfDefault lend their role this way; the others gain and lose it in
  // SetState. Focus changes in other groups do not count.
  if ((Flags & bfDefault) == 0 || focused == nullptr || focused->Owner != Owner) return;
  const bool otherButton = focused != this && dynamic_cast<const TButton*>(focused) != nullptr;
  if (AmDefault == !otherButton) return;
  AmDefault = !otherButton;
  DrawView();
}

void TButton::UpdateDisabled() {
  const bool off = !CommandEnabled(Command);
  // Compared first, so that a command set change that does not concern this button causes no state
  // change.
  if (off != GetState(sfDisabled)) SetState(sfDisabled, off);
}

void TButton::SetState(uint16_t aState, bool enable) {
  TView::SetState(aState, enable);
  // A button without bfDefault is the default just as long as it has the focus.
  if ((aState & sfFocused) != 0 && (Flags & bfDefault) == 0) AmDefault = enable;
  // Becoming visible rereads the command's state. The nested SetState call carries only
  // sfDisabled, so it does not lead back here.
  if ((aState & sfExposed) != 0 && enable) UpdateDisabled();
}
