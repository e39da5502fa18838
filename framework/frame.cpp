/*
 * Draws a window's border and turns mouse presses on it into commands or drags. Drawing and
 * HandleEvent share HasCloseIcon, HasZoomIcon and ZoomIconX, so the cells that react are those
 * where the icons appear. Close and zoom are queued as commands for the window, while moving and
 * resizing run their own mouse loops inside HandleEvent. Without a TWindow as owner, only the
 * plain border is drawn and the frame itself acts on no press.
 */
#include "framework/frame.h"

#include <algorithm>
#include <string>

#include "framework/palette.h"
#include "framework/window.h"
#include "platform/text.h"

namespace {

// Icons on the top line: the close icon at columns 2-4, the zoom icon at
// W-5 to W-3; each needs room beside the corners and the other icon.
constexpr int kCloseIconX = 2;
constexpr int kIconWidth = 3;
// The close icon ends at column 4, so 6 columns leave the right corner free. At 11 columns the
// zoom icon takes columns 6 to 8, with one cell between the two icons.
constexpr int kMinWidthForClose = 6;
constexpr int kMinWidthForZoom = 11;
// Columns kept free of the title on each side for the icons.
constexpr int kTitleMargin = 6;

struct TFrameGlyphs {
  char32_t TopLeft;
  char32_t Horizontal;
  char32_t TopRight;
  char32_t Vertical;
  char32_t BottomLeft;
  char32_t BottomRight;
};

constexpr TFrameGlyphs kActiveGlyphs{U'╔', U'═', U'╗', U'║', U'╚', U'╝'};
constexpr TFrameGlyphs kPassiveGlyphs{U'┌', U'─', U'┐', U'│', U'└', U'┘'};

bool HasCloseIcon(const TWindow& w, int width) {
  return (w.Flags & wfClose) != 0 && width >= kMinWidthForClose;
}

bool HasZoomIcon(const TWindow& w, int width) {
  return (w.Flags & wfZoom) != 0 && width >= kMinWidthForZoom;
}

int ZoomIconX(int width) { return width - 5; }

bool OnIcon(TPoint p, int iconX) { return p.Y == 0 && p.X >= iconX && p.X < iconX + kIconWidth; }

TPoint ClampInto(TPoint p, TPoint size) {
  return TPoint{std::clamp(p.X, 0, std::max(0, size.X - 1)),
                std::clamp(p.Y, 0, std::max(0, size.Y - 1))};
}

}  // namespace

TFrame::TFrame(const TRect& bounds) : TView(bounds) { GrowMode = gfGrowHiX | gfGrowHiY; }

const TPalette* TFrame::GetPalette() const { return &cpFrame; }

TWindow* TFrame::Window() const { return dynamic_cast<TWindow*>(Owner); }

void TFrame::Draw() {
  if (Size.X <= 0 || Size.Y <= 0) return;
  const TWindow* window = Window();
  const bool active = GetState(sfActive);
  const TAttrPair frame{MapColor(active ? frameColor::Active : frameColor::Passive),
                        MapColor(frameColor::Icons)};
  const uint8_t title = MapColor(active ? frameColor::TitleActive : frameColor::TitlePassive);
  const TFrameGlyphs& g = active ? kActiveGlyphs : kPassiveGlyphs;

  DrawTopLine(window, frame, title);
  // Rows 1 to Size.Y - 2 carry the sides. A frame of two rows has none, and one of a single row is
  // just the top line.
  if (Size.Y > 2) {
    TDrawBuffer b;
    b.MoveChar(0, U' ', frame.Normal, Size.X);
    b.PutChar(0, g.Vertical);
    b.PutChar(Size.X - 1, g.Vertical);
    WriteLine(0, 1, Size.X, Size.Y - 2, b);
  }
  if (Size.Y > 1) DrawBottomLine(window, frame);
}

void TFrame::DrawTopLine(const TWindow* window, TAttrPair frame, uint8_t title) {
  const int w = Size.X;
  const bool active = GetState(sfActive);
  const TFrameGlyphs& g = active ? kActiveGlyphs : kPassiveGlyphs;
  TDrawBuffer b;
  b.MoveChar(0, g.Horizontal, frame.Normal, w);
  b.PutChar(0, g.TopLeft);
  b.PutChar(w - 1, g.TopRight);
  if (window != nullptr) {
    // At width 40 the title may have 28 characters. With a space on each side it takes 30 cells
    // from column 5, which just fits between the icons.
    const int maxTitle = w - 2 * kTitleMargin;
    const std::string t = maxTitle > 0 ? window->GetTitle(maxTitle) : std::string();
    if (!t.empty()) {
      const std::string shown = " " + t + " ";
      const auto len = static_cast<int>(text::CharCount(shown));
      b.MoveStr((w - len) / 2, shown, title);
    }
    if (window->Number >= 1 && window->Number <= 9 && w >= kMinWidthForZoom + 2) {
      // The zoom icon fills w - 5 to w - 3, so the number stands to its left. The flag decides and
      // not the active state, so the number keeps its place when the window is activated or left.
      const int x = (window->Flags & wfZoom) != 0 ? w - 7 : w - 3;
      b.MoveChar(x, static_cast<char32_t>(U'0' + window->Number), frame.Normal, 1);
    }
    if (active && HasCloseIcon(*window, w)) b.MoveCStr(kCloseIconX, "[~■~]", frame);
    if (active && HasZoomIcon(*window, w)) {
      // A window as large as its owner counts as zoomed, however it got that size.
      const bool zoomed = window->Owner != nullptr && window->Size == window->Owner->Size;
      b.MoveCStr(ZoomIconX(w), zoomed ? "[~↕~]" : "[~↑~]", frame);
    }
  }
  WriteLine(0, 0, w, 1, b);
}

void TFrame::DrawBottomLine(const TWindow* window, TAttrPair frame) {
  const int w = Size.X;
  const bool active = GetState(sfActive);
  const TFrameGlyphs& g = active ? kActiveGlyphs : kPassiveGlyphs;
  TDrawBuffer b;
  b.MoveChar(0, g.Horizontal, frame.Normal, w);
  b.PutChar(0, g.BottomLeft);
  b.PutChar(w - 1, g.BottomRight);
  if (active && window != nullptr && (window->Flags & wfGrow) != 0 && w >= 2)
    b.MoveCStr(w - 2, "~─┘~", frame);
  WriteLine(0, Size.Y - 1, w, 1, b);
}

void TFrame::SetState(uint16_t aState, bool enable) {
  TView::SetState(aState, enable);
  if ((aState & (sfActive | sfDragging)) != 0) DrawView();
}

bool TFrame::TrackIcon(TEvent& event, int x) {
  // The body is empty because MouseEvent itself waits and refills event. Afterwards event holds
  // what ended the loop, and its position decides: letting go outside the icon cancels the click.
  while (MouseEvent(event, evMouseMove | evMouseAuto)) {
  }
  return OnIcon(MakeLocal(event.Mouse.Where), x);
}

void TFrame::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (event.What != evMouseDown) return;
  TWindow* window = Window();
  if (window == nullptr) return;
  const TPoint p = MakeLocal(event.Mouse.Where);
  const bool active = GetState(sfActive);
  const int w = Size.X;
  if (p.Y == 0) {
    if (active && HasCloseIcon(*window, w) && OnIcon(p, kCloseIconX)) {
      // Queued and not carried out here, so the window closes only after the frame has finished
      // with this event.
      if (TrackIcon(event, kCloseIconX)) PutEvent(TEvent::Command(cmClose, window));
    } else if (active && HasZoomIcon(*window, w) && OnIcon(p, ZoomIconX(w))) {
      if (TrackIcon(event, ZoomIconX(w))) PutEvent(TEvent::Command(cmZoom, window));
    } else if (event.Mouse.DoubleClick && (window->Flags & wfZoom) != 0) {
      PutEvent(TEvent::Command(cmZoom, window));
    } else if ((window->Flags & wfMove) != 0) {
      DragMove(*window, event);
    }
  } else if (active && (window->Flags & wfGrow) != 0 && p.Y == Size.Y - 1 && p.X >= w - 2) {
    DragGrow(*window, event);
  }
  ClearEvent(event);
}

void TFrame::DragMove(TWindow& window, TEvent& event) {
  TGroup* owner = window.Owner;
  if (owner == nullptr) return;
  // The grabbed cell's offset from the window's corner stays fixed during the drag. With Origin
  // (10,5) and a press at (15,5), grab is (5,0); moving the mouse to (20,8) puts the corner at
  // (15,8), before the limits are applied.
  const TPoint grab = owner->MakeLocal(event.Mouse.Where) - window.Origin;
  do {
    const TPoint m = ClampInto(owner->MakeLocal(event.Mouse.Where), owner->Size);
    TRect r(m - grab, m - grab + window.Size);
    KeepInsideOwner(r, owner->Size, window.DragMode);
    if (!(r == window.GetBounds())) window.ChangeBounds(r);
  } while (MouseEvent(event, evMouseMove));
}

void TFrame::DragGrow(TWindow& window, TEvent& event) {
  TGroup* owner = window.Owner;
  if (owner == nullptr) return;
  const TPoint origin = window.Origin;
  // How far the grabbed cell lies from the bottom-right corner.
  const TPoint grab = window.Size - (owner->MakeLocal(event.Mouse.Where) - origin);
  do {
    const TPoint m = ClampInto(owner->MakeLocal(event.Mouse.Where), owner->Size);
    window.Locate(TRect(origin, m + grab));
  } while (MouseEvent(event, evMouseMove));
}
