#include "framework/window.h"

#include <algorithm>
#include <memory>

#include "framework/palette.h"
#include "framework/scroll_bar.h"
#include "platform/text.h"

namespace {

constexpr std::size_t kMaxTitleChars = 80;
constexpr TPoint kMinWindowSize{16, 6};

// Indexes into cpFrame.
constexpr uint8_t kFramePassive = 1;
constexpr uint8_t kTitlePassive = 2;
constexpr uint8_t kFrameActive = 3;
constexpr uint8_t kTitleActive = 4;
constexpr uint8_t kIcons = 5;

// Icons on the top line: the close icon at columns 2-4, the zoom icon at
// W-5 to W-3; each needs room beside the corners and the other icon.
constexpr int kCloseIconX = 2;
constexpr int kIconWidth = 3;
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

// Shifts r back inside an owner of the given size on the sides the drag mode
// limits; the top and left limits win over the bottom and right ones.
void KeepInside(TRect& r, TPoint size, uint8_t mode) {
  if ((mode & dmLimitHiX) != 0 && r.B.X > size.X) r.Move(size.X - r.B.X, 0);
  if ((mode & dmLimitHiY) != 0 && r.B.Y > size.Y) r.Move(0, size.Y - r.B.Y);
  if ((mode & dmLimitLoX) != 0 && r.A.X < 0) r.Move(-r.A.X, 0);
  if ((mode & dmLimitLoY) != 0 && r.A.Y < 0) r.Move(0, -r.A.Y);
}

}  // namespace

// ---- TFrame ----

TFrame::TFrame(const TRect& bounds) : TView(bounds) { GrowMode = gfGrowHiX | gfGrowHiY; }

const TPalette* TFrame::GetPalette() const { return &cpFrame; }

TWindow* TFrame::Window() const { return dynamic_cast<TWindow*>(Owner); }

void TFrame::Draw() {
  if (Size.X <= 0 || Size.Y <= 0) return;
  const TWindow* window = Window();
  const bool active = GetState(sfActive);
  const TAttrPair frame{MapColor(active ? kFrameActive : kFramePassive), MapColor(kIcons)};
  const uint8_t title = MapColor(active ? kTitleActive : kTitlePassive);
  const TFrameGlyphs& g = active ? kActiveGlyphs : kPassiveGlyphs;

  DrawTopLine(window, frame, title);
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
    const int maxTitle = w - 2 * kTitleMargin;
    const std::string t = maxTitle > 0 ? window->GetTitle(maxTitle) : std::string();
    if (!t.empty()) {
      const std::string shown = " " + t + " ";
      const auto len = static_cast<int>(text::CharCount(shown));
      b.MoveStr((w - len) / 2, shown, title);
    }
    if (window->Number >= 1 && window->Number <= 9 && w >= kMinWidthForZoom + 2) {
      const int x = (window->Flags & wfZoom) != 0 ? w - 7 : w - 3;
      b.MoveChar(x, static_cast<char32_t>(U'0' + window->Number), frame.Normal, 1);
    }
    if (active && HasCloseIcon(*window, w)) b.MoveCStr(kCloseIconX, "[~■~]", frame);
    if (active && HasZoomIcon(*window, w)) {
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
  const TPoint grab = owner->MakeLocal(event.Mouse.Where) - window.Origin;
  do {
    const TPoint m = ClampInto(owner->MakeLocal(event.Mouse.Where), owner->Size);
    TRect r(m - grab, m - grab + window.Size);
    KeepInside(r, owner->Size, window.DragMode);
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

// ---- TWindow ----

TWindow::TWindow(const TRect& bounds, std::string_view title, int number) : TGroup(bounds) {
  Number = number;
  Title = text::CutChars(title, kMaxTitleChars);
  State |= sfShadow;
  Options |= ofSelectable | ofTopSelect;
  GrowMode = gfGrowAll | gfGrowRel;
  Frame = Insert(std::make_unique<TFrame>(GetExtent()));
}

std::string TWindow::GetTitle(int maxSize) const {
  if (maxSize <= 0) return std::string();
  return text::CutChars(Title, static_cast<std::size_t>(maxSize));
}

void TWindow::Close() {
  if (GetState(sfModal)) {
    EndModal(cmCancel);
    return;
  }
  if (Owner == nullptr || !Valid(cmClose)) return;
  // Destroys this window on return when the owner held it.
  std::unique_ptr<TView> self = Owner->Delete(this);
}

void TWindow::Zoom() {
  TPoint min;
  TPoint max;
  SizeLimits(min, max);
  if (!(Size == max)) {
    ZoomRect = GetBounds();
    Locate(TRect(TPoint{0, 0}, max));
  } else {
    Locate(ZoomRect);
  }
}

namespace {
// A window command concerns the window itself when it names no view, the
// window, or one of the window's own views (a button posting it).
bool IsFor(const TWindow* window, const void* info) {
  if (info == nullptr || info == window) return true;
  for (const TView* v : window->SubViews())
    if (v == info) return true;
  return false;
}
}  // namespace

void TWindow::HandleEvent(TEvent& event) {
  TGroup::HandleEvent(event);
  if (event.What == evCommand) {
    const uint16_t cmd = event.Message.Command;
    if (cmd == cmClose && (Flags & wfClose) != 0 && IsFor(this, event.Message.InfoPtr)) {
      ClearEvent(event);
      Close();  // may destroy this window: nothing after it
      return;
    }
    if (cmd == cmZoom && (Flags & wfZoom) != 0 && IsFor(this, event.Message.InfoPtr)) {
      ClearEvent(event);
      Zoom();
    } else if (cmd == cmResize && IsFor(this, event.Message.InfoPtr)) {
      ClearEvent(event);
      KeyboardMoveAndSize();
    }
  } else if (event.What == evKeyDown) {
    if (event.KeyDown.KeyCode == kb::CtrlF5) {
      ClearEvent(event);
      KeyboardMoveAndSize();
    } else if (event.KeyDown.KeyCode == kb::Tab) {
      SelectNext(false);
      ClearEvent(event);
    } else if (event.KeyDown.KeyCode == kb::ShiftTab) {
      SelectNext(true);
      ClearEvent(event);
    }
  }
}

namespace {
constexpr int kFastStep = 8;

// The step of a key in the keyboard move and size mode.
TPoint KeyStep(uint16_t key) {
  switch (key) {
    case kb::Left:
      return {-1, 0};
    case kb::Right:
      return {1, 0};
    case kb::Up:
      return {0, -1};
    case kb::Down:
      return {0, 1};
    case kb::CtrlLeft:
      return {-kFastStep, 0};
    case kb::CtrlRight:
      return {kFastStep, 0};
    default:
      return {0, 0};
  }
}
}  // namespace

void TWindow::KeyboardMoveAndSize() {
  if (Owner == nullptr || (Flags & (wfMove | wfGrow)) == 0) return;
  const TRect saved = GetBounds();
  SetState(sfDragging, true);
  for (;;) {
    TEvent e;
    GetEvent(e);
    if (e.What != evKeyDown) continue;
    const uint16_t key = e.KeyDown.KeyCode;
    if (key == kb::Enter) break;
    if (key == kb::Esc) {
      if (!(GetBounds() == saved)) ChangeBounds(saved);
      break;
    }
    const TPoint step = KeyStep(key);
    const bool grow = (e.KeyDown.ControlKeyState & kb::ShiftState) != 0;
    if (grow && (Flags & wfGrow) != 0) {
      Locate(TRect(Origin, Origin + Size + step));
    } else if (!grow && (Flags & wfMove) != 0) {
      TRect r = GetBounds();
      r.Move(step.X, step.Y);
      KeepInside(r, Owner->Size, static_cast<uint8_t>(DragMode | dmLimitAll));
      if (!(r == GetBounds())) ChangeBounds(r);
    }
  }
  SetState(sfDragging, false);
}

void TWindow::SetState(uint16_t aState, bool enable) {
  TGroup::SetState(aState, enable);
  if ((aState & sfSelected) != 0) SetState(sfActive, enable);
  // A window placed for a larger screen, or off it, still opens with its
  // frame, title and buttons in sight, as after a resize of the screen.
  if ((aState & sfModal) != 0 && enable) PullInsideOwner();
}

namespace {
// The start of a window of length size on an owner of length room: inside
// the owner where the window fits, else covering the owner from edge to edge.
int PulledInside(int start, int size, int room) {
  const int spare = room - size;
  return std::clamp(start, std::min(0, spare), std::max(0, spare));
}
}  // namespace

void TWindow::PullInsideOwner() {
  if (Owner == nullptr) return;
  const TPoint origin{PulledInside(Origin.X, Size.X, Owner->Size.X),
                      PulledInside(Origin.Y, Size.Y, Owner->Size.Y)};
  if (origin == Origin) return;
  ChangeBounds(TRect(origin, origin + Size));
}

void TWindow::SizeLimits(TPoint& min, TPoint& max) {
  TView::SizeLimits(min, max);
  min = kMinWindowSize;
}

const TPalette* TWindow::GetPalette() const {
  switch (Palette) {
    case TWindowPalette::Cyan:
      return &cpCyanWindow;
    case TWindowPalette::Gray:
      return &cpGrayWindow;
    case TWindowPalette::Blue:
      break;
  }
  return &cpBlueWindow;
}

TScrollBar* TWindow::StandardScrollBar(uint16_t options) {
  const TRect e = GetExtent();
  TRect r;
  if ((options & sbVertical) != 0)
    r = TRect(e.B.X - 1, e.A.Y + 1, e.B.X, std::max(e.A.Y + 1, e.B.Y - 1));
  else
    r = TRect(e.A.X + 2, e.B.Y - 1, std::max(e.A.X + 2, e.B.X - 2), e.B.Y);
  auto bar = std::make_unique<TScrollBar>(r);
  if ((options & sbHandleKeyboard) != 0) bar->Options |= ofPostProcess;
  return Insert(std::move(bar));
}

// ---- TDialog ----

TDialog::TDialog(const TRect& bounds, std::string_view title) : TWindow(bounds, title, wnNoNumber) {
  Palette = TWindowPalette::Gray;
  GrowMode = 0;
  Flags = wfMove | wfClose;
}

void TDialog::HandleEvent(TEvent& event) {
  TWindow::HandleEvent(event);
  switch (event.What) {
    case evKeyDown:
      if (event.KeyDown.KeyCode == kb::Esc) {
        ClearEvent(event);
        PutEvent(TEvent::Command(cmCancel));
      } else if (event.KeyDown.KeyCode == kb::Enter) {
        ClearEvent(event);
        PutEvent(TEvent::Broadcast(cmDefault));
      }
      break;
    case evCommand: {
      const uint16_t cmd = event.Message.Command;
      const bool ends = cmd == cmOK || cmd == cmCancel || cmd == cmYes || cmd == cmNo;
      if (ends && GetState(sfModal)) {
        ClearEvent(event);
        EndModal(cmd);
      }
      break;
    }
    default:
      break;
  }
}

bool TDialog::Valid(uint16_t command) {
  if (command == cmCancel) return true;
  return TGroup::Valid(command);
}

const TPalette* TDialog::GetPalette() const { return &cpDialog; }
