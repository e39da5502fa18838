#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "framework/background_work.h"
#include "framework/drivers/screen_driver.h"
#include "framework/esc_prefix.h"
#include "framework/group.h"
#include "framework/history_store.h"
#include "framework/long_work.h"

class TMenuBar;
class TStatusLine;

// The desktop's background: the pattern that fills the free area.
class TBackground : public TView {
 public:
  TBackground(const TRect& bounds, char32_t pattern);
  void Draw() override;
  const TPalette* GetPalette() const override;

  char32_t Pattern;
};

// The area between menu bar and status line that holds the windows.
class TDesktop : public TGroup {
 public:
  explicit TDesktop(const TRect& bounds);
  void HandleEvent(TEvent& event) override;
  void ChangeBounds(const TRect& bounds) override;

  TBackground* Background = nullptr;
};

// The program object: owns the screen driver, the screen buffer, the event
// queue and the three standard views. It is the root of its tree; the views
// in it reach it through their owners (TView::Program).
class TProgram : public TGroup, public TCanvas {
 public:
  explicit TProgram(std::unique_ptr<TScreenDriver> driver);
  ~TProgram() override;

  // Creates desktop, status line and menu bar through the virtual Init*
  // functions; a derived class calls it from its constructor.
  void InitScreenParts();
  virtual std::unique_ptr<TDesktop> InitDesktop(const TRect& bounds);
  virtual std::unique_ptr<TMenuBar> InitMenuBar(const TRect& bounds);
  virtual std::unique_ptr<TStatusLine> InitStatusLine(const TRect& bounds);

  // Runs the event loop until cmQuit.
  void Run();
  void HandleEvent(TEvent& event) override;
  void GetEvent(TEvent& event) override;
  void PutEvent(const TEvent& event) override;
  const TPalette* GetPalette() const override;
  virtual void Idle();

  // Draws the whole view tree into the buffer and shows it.
  void Repaint();
  // Follows a new screen size.
  void SetScreenSize(TPoint size);

  // Hands the terminal to a child program and takes it back.
  void Suspend(bool clearScreen);
  void Resume(bool clearScreen);

  // Work done in steps between events; the work outlives its entry and
  // removes itself before it ends.
  void AddWork(TBackgroundWork* work);
  void RemoveWork(TBackgroundWork* work);

  // Tells the user that the event just dropped found no memory. Throws
  // std::bad_alloc when the message itself finds none, or memory runs out
  // again while it is shown, and from then on: the program cannot go on.
  void TellOutOfMemory();
  // The message, in the user's language; a program may say it its own way.
  virtual const char* OutOfMemoryText() const;

  void EnableCommand(uint16_t command);
  void DisableCommand(uint16_t command);

  // TCanvas
  TScreenBuffer& Buffer() override { return Screen; }
  void RequestRepaint() override { NeedsRepaint = true; }
  uint8_t ShadowAttr() const override;
  bool CommandEnabled(uint16_t command) const override;
  THistoryStore* History() override { return &Histories; }
  TProgram* Program() override { return this; }

  TScreenDriver& Driver() { return *Driver_; }

  // The poller that long work calls between its pieces (see TCancelByKey).
  TLongWork& LongWork() { return *LongWork_; }
  void SetLongWork(std::unique_ptr<TLongWork> work) { LongWork_ = std::move(work); }
  // Keeps an event that arrived during long work; GetEvent hands the kept
  // events out, in order, before it waits for new ones.
  void HoldEvent(const TEvent& event) { Held.push_back(event); }

  // Milliseconds of a steady clock; tests hand in their own.
  using TClock = std::function<int64_t()>;
  void SetClock(TClock clock) { Clock = std::move(clock); }
  int64_t NowMs() const { return Clock(); }

  TDesktop* Desktop = nullptr;
  TMenuBar* MenuBar = nullptr;
  TStatusLine* StatusLine = nullptr;

 private:
  bool RouteToStatusLine(TEvent& event);
  bool WorkPending() const;
  // Runs steps of the pending work for a few milliseconds.
  void RunWork();
  void TickWork();
  TCursorState CursorState() const;

  std::unique_ptr<TScreenDriver> Driver_;
  TScreenBuffer Screen;
  bool NeedsRepaint = true;
  bool HasPending = false;
  TEvent Pending;
  std::deque<TEvent> Held;
  std::unique_ptr<TLongWork> LongWork_;
  std::set<uint16_t> Disabled;
  THistoryStore Histories;
  TClock Clock;
  TEscPrefix EscPrefix;
  std::vector<TBackgroundWork*> Work;
  // A step that opens a modal view must not run steps itself.
  bool InWork = false;
  enum class TMemoryNote { Ready, Shown, Failed };
  TMemoryNote MemoryNote = TMemoryNote::Ready;
  // Held back and given up before the message is shown, so that the
  // message finds the little memory it needs.
  std::unique_ptr<char[]> MemoryReserve;
};

class TApplication : public TProgram {
 public:
  using TProgram::TProgram;
};
