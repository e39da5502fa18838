#pragma once

// A screen driver for the menu and status line tests: it keeps the last
// screen the program showed and hands out scripted events; an action runs
// when its turn comes (after the program repainted). Running out of events
// throws, so a menu that does not close fails its test instead of hanging.

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <variant>

#include "framework/drivers/screen_driver.h"

namespace menu_test {

class TMenuTestDriver : public TScreenDriver {
 public:
  TMenuTestDriver(int width, int height) : Size{width, height}, Screen(width, height) {}

  TPoint ScreenSize() const override { return Size; }
  bool HasColors() const override { return true; }
  void Flush(const TScreenBuffer& screen, const TCursorState& /*cursor*/) override {
    Screen = screen;
  }
  bool WaitEvent(TEvent& event, int /*timeoutMs*/) override {
    if (Script.empty()) throw std::runtime_error("out of events");
    auto item = std::move(Script.front());
    Script.pop_front();
    if (auto* action = std::get_if<std::function<void()>>(&item)) {
      (*action)();
      return false;
    }
    event = std::get<TEvent>(item);
    return true;
  }
  void Suspend(bool) override {}
  void Resume(bool) override {}

  void Push(const TEvent& e) { Script.emplace_back(e); }
  void PushAction(std::function<void()> fn) { Script.emplace_back(std::move(fn)); }
  // The terminal changes size: the next event reports it.
  void Resize(int width, int height) {
    Size = TPoint{width, height};
    TEvent e;
    e.What = evScreenResize;
    Script.emplace_front(e);
  }

  std::string Row(int y) const { return Screen.RowText(y); }
  std::string Text(const TRect& r) const { return Screen.Text(r); }
  uint8_t AttrAt(int x, int y) const { return Screen.At(x, y).Attr; }

  TPoint Size;
  TScreenBuffer Screen;
  std::deque<std::variant<TEvent, std::function<void()>>> Script;
};

}  // namespace menu_test
