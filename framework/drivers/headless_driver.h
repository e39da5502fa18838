#pragma once

#include <deque>
#include <functional>
#include <string>
#include <variant>

#include "framework/drivers/screen_driver.h"

// A screen driver without a terminal, for tests: it keeps what the program
// last showed and hands out a script of events. An action in the script runs
// when its turn comes, so a test can look at the screen while a modal view
// is open. A resize in the script changes the size when it is reached.
class THeadlessDriver : public TScreenDriver {
 public:
  // Waits in a row without a scripted item before the driver gives up.
  static constexpr int kMaxEmptyWaits = 200;

  explicit THeadlessDriver(int width = 80, int height = 25);

  TPoint ScreenSize() const override { return Size; }
  bool HasColors() const override { return true; }
  void Flush(const TScreenBuffer& screen, const TCursorState& cursor) override;
  // Pops the next scripted item; false for an action or an empty script.
  // Throws std::runtime_error after kMaxEmptyWaits empty waits in a row, so
  // that a test whose modal loop never ends fails instead of hanging.
  bool WaitEvent(TEvent& event, int timeoutMs) override;
  // Hands out the events queued with PushDuringWork, never the script's.
  bool PollEvent(TEvent& event) override;
  void Suspend(bool clearScreen) override;
  void Resume(bool clearScreen) override;

  void Push(const TEvent& event);
  void PushKey(uint16_t keyCode, uint8_t shift = 0);
  // One character event per UTF-8 character of the text.
  void PushText(const std::string& utf8);
  // A mouse event at a cell; the left button is held except for evMouseUp.
  void PushMouse(uint16_t what, int x, int y);
  // Left button down and up at a cell.
  void PushClick(int x, int y);
  void PushAction(std::function<void()> action);
  // An event that long work finds when it looks at the input between its
  // pieces (a key typed during a load); the script's events wait for the
  // program's loop.
  void PushDuringWork(const TEvent& event);
  // Queues a size change with its evScreenResize.
  void Resize(int width, int height);
  bool ScriptEmpty() const { return Script.empty(); }

  const TScreenBuffer& Screen() const { return Shown; }
  const TCursorState& Cursor() const { return ShownCursor; }
  std::string Text(const TRect& r) const { return Shown.Text(r); }
  std::string Row(int y) const { return Shown.RowText(y); }
  // The attribute of a shown cell, 0 outside the screen.
  uint8_t AttrAt(int x, int y) const;
  int FlushCount() const { return Flushes; }

  int SuspendCount = 0;
  int ResumeCount = 0;
  bool LastClearScreen = false;

 private:
  struct TResizeItem {
    TPoint Size;
  };
  using TItem = std::variant<TEvent, std::function<void()>, TResizeItem>;

  TPoint Size;
  TScreenBuffer Shown;
  TCursorState ShownCursor;
  std::deque<TItem> Script;
  std::deque<TEvent> DuringWork;
  int EmptyWaits = 0;
  int Flushes = 0;
};
