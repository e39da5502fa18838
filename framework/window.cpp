#include "framework/window.h"

#include <algorithm>
#include <memory>

#include "framework/palette.h"
#include "framework/scroll_bar.h"
#include "platform/text.h"

namespace {
constexpr TPoint kMinWindowSize{16, 6};
}  // namespace

void KeepInsideOwner(TRect& r, TPoint ownerSize, uint8_t dragMode) {
  if ((dragMode & dmLimitHiX) != 0 && r.B.X > ownerSize.X) r.Move(ownerSize.X - r.B.X, 0);
  if ((dragMode & dmLimitHiY) != 0 && r.B.Y > ownerSize.Y) r.Move(0, ownerSize.Y - r.B.Y);
  if ((dragMode & dmLimitLoX) != 0 && r.A.X < 0) r.Move(-r.A.X, 0);
  if ((dragMode & dmLimitLoY) != 0 && r.A.Y < 0) r.Move(0, -r.A.Y);
}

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
bool IsFor(const TWindow* window, const TView* info) {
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
    if (cmd == cmClose && (Flags & wfClose) != 0 && IsFor(this, event.Message.Info.View())) {
      ClearEvent(event);
      Close();  // may destroy this window: nothing after it
      return;
    }
    if (cmd == cmZoom && (Flags & wfZoom) != 0 && IsFor(this, event.Message.Info.View())) {
      ClearEvent(event);
      Zoom();
    } else if (cmd == cmResize && IsFor(this, event.Message.Info.View())) {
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
      KeepInsideOwner(r, Owner->Size, static_cast<uint8_t>(DragMode | dmLimitAll));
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
