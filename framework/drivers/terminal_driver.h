/*
 * Drives a terminal through ncurses in both directions. Input runs from ReadInput through the key
 * decoder or the mouse tracker into Queue, and WaitEvent hands events out one per call. Output
 * compares each new buffer with Last and skips what has not changed. Suspend and Resume bracket a
 * child program; Resume forces a full redraw, since the child may have written over the screen.
 */
#pragma once

#include <signal.h>

#include <cstdint>
#include <cstdio>
#include <deque>
#include <memory>

#include "framework/drivers/key_decoder.h"
#include "framework/drivers/mouse_tracker.h"
#include "framework/drivers/screen_driver.h"
#include "framework/drivers/terminal_guard.h"
#include "framework/drivers/terminal_key_map.h"
#include "platform/locale_charset.h"

struct screen;

// The screen driver for a real terminal, on ncursesw. It opens the terminal
// through /dev/tty, so redirected standard input and output do not disturb
// the screen. Throws std::runtime_error when there is no usable terminal.
class TTerminalDriver : public TScreenDriver {
 public:
  TTerminalDriver();
  ~TTerminalDriver() override;
  TTerminalDriver(const TTerminalDriver&) = delete;
  TTerminalDriver& operator=(const TTerminalDriver&) = delete;

  TPoint ScreenSize() const override;
  bool HasColors() const override { return Colours >= 8; }
  void Flush(const TScreenBuffer& screen, const TCursorState& cursor) override;
  bool WaitEvent(TEvent& event, int timeoutMs) override;
  bool PollEvent(TEvent& event) override { return WaitEvent(event, 0); }
  void Suspend(bool clearScreen) override;
  void Resume(bool clearScreen) override;

 private:
  struct TCellLook {
    bool Known = false;
    unsigned int Attrs = 0;
    short Pair = 0;
  };

  void OpenTerminal();
  void SetUpModes();
  std::string ResetSequence() const;

  void TakeBackAfterStop();
  void ReadInput(int timeoutMs);
  void HandleMouse(int64_t nowMs);
  void QueueDecodedKeys(int64_t nowMs);
  // Empties Queue before asking the mouse tracker for an evMouseAuto, so a repeat never overtakes
  // input already read.
  bool TakeReady(TEvent& event, int64_t nowMs);

  void MouseOn();
  void MouseOff();
  void FlushRow(const TScreenBuffer& buffer, int y, int width);
  void FlushRowInLocale(const TScreenBuffer& buffer, int y, int width);
  void DrawCell(int x, int y, const TCell& cell);
  bool DrawWide(int x, int y, const TCell& cell);
  char32_t InLocale(char32_t c, unsigned int& attrs);
  const TCellLook& LookOf(uint8_t attr);
  short PairFor(int fg, int bg);
  void PlaceCursor(const TCursorState& cursor, int width, int height);
  void ForceFullRedraw();
  void WriteTty(const std::string& bytes) const;

  int TtyFd = -1;
  // Destroyed before Tty is closed, as its signal and exit handlers write to the same descriptor.
  std::unique_ptr<TTerminalGuard> Guard;
  FILE* Tty = nullptr;
  screen* Screen = nullptr;
  int Colours = 0;
  std::unique_ptr<text::TLocaleCharset> Charset;
  bool HasBlock = false;  // the alternate character set has a solid block
  struct sigaction PreviousContinue {};
  bool MouseAvailable = false;
  bool MouseSgr = false;
  bool MouseActive = false;
  // -1 matches no mode PlaceCursor computes (0 to 2), so the next Flush calls curs_set.
  int CursorMode = -1;

  TKeyDecoder Decoder;
  TMouseTracker Mouse;
  std::deque<TEvent> Queue;
  TTerminalKeyMap Keys;

  TScreenBuffer Last;
  bool FullRedraw = true;
  TCellLook Looks[256];
  // 0 marks a combination without a pair yet, so NextPair starts at 1: if 7 on 1 comes first,
  // Pairs[7][1] becomes 1 and NextPair 2.
  short Pairs[16][8] = {};
  int NextPair = 1;
};
