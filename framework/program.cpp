#include "framework/program.h"

#include <algorithm>
#include <chrono>
#include <new>

#include "framework/cancel_by_key.h"
#include "framework/menu_bar.h"
#include "framework/message_box.h"
#include "framework/palette.h"
#include "framework/status_line.h"
#include "framework/translated.h"

namespace {
// How long the program waits for input before it calls Idle.
constexpr int kIdleTimeoutMs = 100;
// How long steps of background work run before input is looked at again.
constexpr int64_t kWorkSliceMs = 8;
// Far more than a message box needs.
constexpr std::size_t kMemoryReserveBytes = std::size_t{64} * 1024;

TRect DesktopRect(TPoint size) {
  return TRect(0, std::min(1, size.Y), size.X, std::max(1, size.Y - 1));
}
TRect MenuBarRect(TPoint size) { return TRect(0, 0, size.X, std::min(1, size.Y)); }
TRect StatusLineRect(TPoint size) { return TRect(0, std::max(0, size.Y - 1), size.X, size.Y); }

// Sets a flag for as long as it lives, also when the work in its scope
// throws: work that failed once runs again later.
class TFlagSet {
 public:
  explicit TFlagSet(bool& flag) : Flag(flag) { Flag = true; }
  ~TFlagSet() { Flag = false; }
  TFlagSet(const TFlagSet&) = delete;
  TFlagSet& operator=(const TFlagSet&) = delete;

 private:
  bool& Flag;
};

int64_t SteadyMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
}  // namespace

TBackground::TBackground(const TRect& bounds, char32_t pattern) : TView(bounds), Pattern(pattern) {
  GrowMode = gfGrowHiX | gfGrowHiY;
}

void TBackground::Draw() {
  TDrawBuffer b;
  b.MoveChar(0, Pattern, MapColor(1), Size.X);
  WriteLine(0, 0, Size.X, Size.Y, b);
}

const TPalette* TBackground::GetPalette() const { return &cpBackground; }

TDesktop::TDesktop(const TRect& bounds) : TGroup(bounds) {
  GrowMode = gfGrowHiX | gfGrowHiY;
  Background = Insert(std::make_unique<TBackground>(GetExtent(), U'░'));
}

void TDesktop::HandleEvent(TEvent& event) { TGroup::HandleEvent(event); }

void TDesktop::ChangeBounds(const TRect& bounds) {
  const TPoint delta = (bounds.B - bounds.A) - Size;
  Origin = bounds.A;
  Size = bounds.B - bounds.A;
  for (TView* v : std::vector<TView*>(SubViews())) {
    if (v == Background) {
      v->ChangeBounds(GetExtent());
      continue;
    }
    TRect r;
    if ((v->GrowMode & gfGrowRel) != 0) {
      v->CalcBounds(r, delta);
    } else {
      // Dialogs keep their size and are pulled inside the desktop.
      r = v->GetBounds();
      const int dx = std::max(std::min(0, Size.X - r.B.X), -r.A.X);
      const int dy = std::max(std::min(0, Size.Y - r.B.Y), -r.A.Y);
      r.Move(dx, dy);
    }
    v->ChangeBounds(r);
  }
  DrawView();
}

TProgram::TProgram(std::unique_ptr<TScreenDriver> driver)
    : TGroup(TRect(TPoint{0, 0}, driver->ScreenSize())),
      Driver_(std::move(driver)),
      LongWork_(std::make_unique<TCancelByKey>(*this)),
      Clock(SteadyMs),
      MemoryReserve(std::make_unique_for_overwrite<char[]>(kMemoryReserveBytes)) {
  RootCanvas = this;
  Screen.Resize(Size.X, Size.Y);
  State = sfVisible | sfSelected | sfFocused | sfModal | sfExposed;
  Options = 0;
  EventMask = 0xFFFF;
}

// The views go first: a view that ends may still remove its background
// work, which lives in the program's own members.
TProgram::~TProgram() {
  DestroySubViews();
  Desktop = nullptr;
  MenuBar = nullptr;
  StatusLine = nullptr;
}

void TProgram::InitScreenParts() {
  if (auto desktop = InitDesktop(DesktopRect(Size))) Desktop = Insert(std::move(desktop));
  if (auto status = InitStatusLine(StatusLineRect(Size))) StatusLine = Insert(std::move(status));
  if (auto menu = InitMenuBar(MenuBarRect(Size))) MenuBar = Insert(std::move(menu));
  if (Desktop != nullptr) SetCurrent(Desktop);
}

std::unique_ptr<TDesktop> TProgram::InitDesktop(const TRect& bounds) {
  return std::make_unique<TDesktop>(bounds);
}

std::unique_ptr<TMenuBar> TProgram::InitMenuBar(const TRect& /*bounds*/) { return nullptr; }

std::unique_ptr<TStatusLine> TProgram::InitStatusLine(const TRect& /*bounds*/) { return nullptr; }

void TProgram::Run() { Execute(); }

void TProgram::HandleEvent(TEvent& event) {
  TGroup::HandleEvent(event);
  // Only the program's own loop gets here, so no pull-down is open and no
  // object runs: a lone Esc means nothing and may start an Alt key.
  if (event.What == evKeyDown && event.KeyDown.KeyCode == kb::Esc &&
      event.KeyDown.ControlKeyState == 0) {
    EscPrefix.Arm(Clock());
    ClearEvent(event);
  }
  if (event.What == evCommand && event.Message.Command == cmQuit) {
    EndModal(cmQuit);
    ClearEvent(event);
  }
}

void TProgram::GetEvent(TEvent& event) {
  if (HasPending) {
    event = Pending;
    HasPending = false;
  } else {
    for (;;) {
      if (NeedsRepaint) Repaint();
      const bool held = !Held.empty();
      if (held) {
        event = Held.front();
        Held.pop_front();
      }
      const bool busy = WorkPending();
      if (held || Driver_->WaitEvent(event, busy ? 0 : kIdleTimeoutMs)) {
        if (event.What == evScreenResize) {
          SetScreenSize(Driver_->ScreenSize());
          continue;
        }
        break;
      }
      TickWork();
      if (busy)
        RunWork();
      else
        Idle();
    }
  }
  // Armed only by the program's own loop, which fetches the next event too.
  EscPrefix.Apply(event, Clock());
  RouteToStatusLine(event);
}

bool TProgram::RouteToStatusLine(TEvent& event) {
  if (StatusLine == nullptr) return false;
  TView* status = StatusLine;
  const bool key = event.What == evKeyDown;
  const bool click = event.What == evMouseDown &&
                     FirstThat([&](TView* v) { return v->ContainsMouse(event); }) == status;
  if (!key && !click) return false;
  status->HandleEvent(event);
  return true;
}

void TProgram::PutEvent(const TEvent& event) {
  Pending = event;
  HasPending = true;
}

const TPalette* TProgram::GetPalette() const { return &AppColorPalette(); }

void TProgram::Idle() {}

void TProgram::AddWork(TBackgroundWork* work) {
  if (std::find(Work.begin(), Work.end(), work) == Work.end()) Work.push_back(work);
}

void TProgram::RemoveWork(TBackgroundWork* work) { std::erase(Work, work); }

bool TProgram::WorkPending() const {
  return !InWork && std::any_of(Work.begin(), Work.end(),
                                [](const TBackgroundWork* w) { return w->Pending(); });
}

void TProgram::RunWork() {
  const TFlagSet inWork(InWork);
  const int64_t end = SteadyMs() + kWorkSliceMs;
  // A copy: a step may remove its own work, or another.
  const std::vector<TBackgroundWork*> work = Work;
  bool more = true;
  while (more && SteadyMs() < end) {
    more = false;
    for (TBackgroundWork* w : work) {
      if (std::find(Work.begin(), Work.end(), w) == Work.end() || !w->Pending()) continue;
      w->Step();
      more = true;
    }
  }
}

void TProgram::TickWork() {
  if (InWork) return;
  const TFlagSet inWork(InWork);
  const std::vector<TBackgroundWork*> work = Work;
  for (TBackgroundWork* w : work)
    if (std::find(Work.begin(), Work.end(), w) != Work.end()) w->Tick(Clock());
}

void TProgram::Repaint() {
  NeedsRepaint = false;
  Screen.Fill(TCell{U' ', 0x07});
  Draw();
  Driver_->Flush(Screen, CursorState());
}

// An open menu takes the keys, so it has the cursor; otherwise the view at
// the end of the focus chain has it. The cursor shows only for a view that
// asks for it (an input line's caret); elsewhere it is hidden but placed,
// for screen readers and braille displays.
TCursorState TProgram::CursorState() const {
  TCursorState cursor;
  TPoint at;
  for (auto it = SubViews().rbegin(); it != SubViews().rend(); ++it) {
    const auto* menu = dynamic_cast<const TMenuView*>(*it);
    if (menu != nullptr && menu->GetState(sfVisible) && menu->CursorPlace(at)) {
      cursor.Pos = menu->MakeGlobal(at);
      return cursor;
    }
  }
  const TView* v = this;
  while (const auto* g = dynamic_cast<const TGroup*>(v)) {
    if (g->Current == nullptr || !g->Current->GetState(sfVisible)) break;
    v = g->Current;
  }
  if (v == this || !v->CursorPlace(at)) return cursor;
  cursor.Pos = v->MakeGlobal(at);
  if (v->GetState(sfCursorVis) && v->GetState(sfFocused)) {
    TRect clip = v->GetClipRectGlobal();
    clip.Intersect(TRect(0, 0, Screen.Width(), Screen.Height()));
    cursor.Visible = clip.Contains(cursor.Pos);
    cursor.Block = v->GetState(sfCursorIns);
  }
  return cursor;
}

void TProgram::SetScreenSize(TPoint size) {
  size.X = std::max(0, size.X);
  size.Y = std::max(0, size.Y);
  Screen.Resize(size.X, size.Y);
  Origin = TPoint{0, 0};
  Size = size;
  // The three standard parts are laid out from the screen size itself, so
  // that shrinking to a single cell and growing back loses nothing.
  if (MenuBar != nullptr) static_cast<TView*>(MenuBar)->ChangeBounds(MenuBarRect(size));
  if (StatusLine != nullptr) static_cast<TView*>(StatusLine)->ChangeBounds(StatusLineRect(size));
  if (Desktop != nullptr) Desktop->ChangeBounds(DesktopRect(size));
  // Open pull-downs lay themselves out anew.
  Message(this, evBroadcast, cmScreenResized, nullptr);
  RequestRepaint();
}

void TProgram::Suspend(bool clearScreen) { Driver_->Suspend(clearScreen); }

void TProgram::Resume(bool clearScreen) {
  Driver_->Resume(clearScreen);
  Repaint();
}

void TProgram::TellOutOfMemory() {
  if (MemoryNote != TMemoryNote::Ready) {
    MemoryNote = TMemoryNote::Failed;
    throw std::bad_alloc();
  }
  MemoryNote = TMemoryNote::Shown;
  MemoryReserve.reset();
  try {
    // In the program itself, in front of whatever modal view was busy.
    MessageBox(*this, OutOfMemoryText(), mfError | mfOKButton | mfInsertInApp);
  } catch (const std::bad_alloc&) {
    MemoryNote = TMemoryNote::Failed;
    throw;
  }
  MemoryNote = TMemoryNote::Ready;
  try {
    MemoryReserve = std::make_unique_for_overwrite<char[]>(kMemoryReserveBytes);
  } catch (const std::bad_alloc&) {
    // Until memory is back, the next message goes without the reserve.
  }
}

const char* TProgram::OutOfMemoryText() const {
  return Translated("There is not enough memory for this step. It was cancelled.");
}

void TProgram::EnableCommand(uint16_t command) {
  if (Disabled.erase(command) > 0) Message(this, evBroadcast, cmCommandSetChanged, nullptr);
}

void TProgram::DisableCommand(uint16_t command) {
  if (Disabled.insert(command).second) Message(this, evBroadcast, cmCommandSetChanged, nullptr);
}

uint8_t TProgram::ShadowAttr() const { return kShadowAttr; }

bool TProgram::CommandEnabled(uint16_t command) const { return Disabled.count(command) == 0; }
