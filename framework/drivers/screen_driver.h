#pragma once

#include "framework/events.h"
#include "framework/screen.h"

// Where the terminal cursor stands: on the focused item, shown or hidden.
struct TCursorState {
  TPoint Pos;
  bool Visible = false;
  bool Block = false;  // a block cursor shows overwrite mode
};

// What the program needs of a screen: its size, showing a buffer of cells,
// the next input event, and handing the terminal to a child program.
class TScreenDriver {
 public:
  virtual ~TScreenDriver() = default;

  virtual TPoint ScreenSize() const = 0;
  virtual bool HasColors() const = 0;
  // Shows the buffer; a driver sends only what changed since the last call.
  virtual void Flush(const TScreenBuffer& screen, const TCursorState& cursor) = 0;
  // Waits up to timeoutMs for the next event; false when none came.
  // A size change arrives as evScreenResize.
  virtual bool WaitEvent(TEvent& event, int timeoutMs) = 0;
  // An event that is there now, without waiting: for long work that looks
  // at the input between its pieces. A driver that cannot be looked at so
  // has none.
  virtual bool PollEvent(TEvent& event) {
    static_cast<void>(event);
    return false;
  }
  // Hands the terminal to a child program and takes it back. With
  // clearScreen the application's screen is left and the terminal cleared;
  // without it the screen stays and only the terminal mode is reset.
  virtual void Suspend(bool clearScreen) = 0;
  virtual void Resume(bool clearScreen) = 0;
};
