/*
 * Draws a caption and hands the focus to the linked view on a click or a hot letter. HandleEvent
 * sends both triggers through FocusLink, while focus broadcasts only refresh Light, which Draw
 * uses to pick the colour pair.
 */
#include "framework/label.h"

#include <cctype>

#include "framework/group.h"
#include "framework/hot_letter.h"
#include "framework/palette.h"

TLabel::TLabel(const TRect& bounds, std::string_view text, TView* link)
    : TView(bounds), Text(text), Link(link) {
  Options |= ofPreProcess | ofPostProcess;
  EventMask |= evBroadcast;
}

const TPalette* TLabel::GetPalette() const { return &cpLabel; }

void TLabel::Draw() {
  // Normal text with shortcut, or highlight with highlighted shortcut.
  const TAttrPair color = GetColor(Light ? labelColor::HighlightPair : labelColor::NormalPair);
  TDrawBuffer b;
  b.MoveChar(0, U' ', color.Normal, Size.X);
  b.MoveCStr(1, Text, color);
  WriteLine(0, 0, Size.X, Size.Y, b);
}

void TLabel::FocusLink(TEvent& event) {
  // The event is cleared below even when the link is missing, disabled or not selectable.
  if (Link != nullptr && (Link->Options & ofSelectable) != 0 && !Link->GetState(sfDisabled))
    Link->Select();
  ClearEvent(event);
}

// Alt+letter in every phase; the plain letter only after the focused view
// has had its chance.
bool TLabel::IsHotKey(const TKeyEvent& key) const {
  const char32_t hot = HotLetter(Text);
  // AltLetter can return 0 too, so a caption without a hot letter would otherwise match such keys.
  if (hot == 0) return false;
  if (AltLetter(key) == hot) return true;
  if (Owner == nullptr || Owner->Phase != TPhase::PostProcess) return false;
  return TypedLetter(key) == hot;
}

void TLabel::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  switch (event.What) {
    case evMouseDown:
      FocusLink(event);
      break;
    case evKeyDown:
      if (IsHotKey(event.KeyDown)) FocusLink(event);
      break;
    case evBroadcast:
      if (Link != nullptr &&
          (event.Message.Command == cmReceivedFocus || event.Message.Command == cmReleasedFocus)) {
        // The link's own state is read, so it does not matter which view the broadcast is about.
        Light = Link->GetState(sfFocused);
        DrawView();
      }
      break;
    default:
      break;
  }
}
