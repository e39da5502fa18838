/*
 * Stands in for a screen and a keyboard in memory. The Push methods and Resize queue items in
 * Script, which WaitEvent takes one per call in order, while Flush keeps a copy of the last screen
 * for inspection. DuringWork is a separate queue that only PollEvent reads.
 */
#include "framework/drivers/headless_driver.h"

#include <stdexcept>

#include "platform/text.h"

THeadlessDriver::THeadlessDriver(int width, int height)
    : Size{width, height}, Shown(width, height) {}

void THeadlessDriver::Flush(const TScreenBuffer& screen, const TCursorState& cursor) {
  Shown = screen;
  ShownCursor = cursor;
  ++Flushes;
}

bool THeadlessDriver::WaitEvent(TEvent& event, int /*timeoutMs*/) {
  if (Script.empty()) {
    // With a limit of 200, 199 empty waits in a row return false and the 200th throws; any
    // scripted item, even an action, restarts the count.
    if (++EmptyWaits >= kMaxEmptyWaits) throw std::runtime_error("headless driver: out of events");
    return false;
  }
  EmptyWaits = 0;
  // Moved out and popped before it is used, so an action may itself push further items without
  // disturbing the one that is running.
  TItem item = std::move(Script.front());
  Script.pop_front();
  if (auto* action = std::get_if<std::function<void()>>(&item)) {
    (*action)();
    return false;
  }
  if (auto* resize = std::get_if<TResizeItem>(&item)) {
    // The size changes only now, in step with the event; Shown keeps its old dimensions until the
    // next Flush.
    Size = resize->Size;
    event = TEvent();
    event.What = evScreenResize;
    return true;
  }
  event = std::get<TEvent>(item);
  return true;
}

bool THeadlessDriver::PollEvent(TEvent& event) {
  if (DuringWork.empty()) return false;
  event = DuringWork.front();
  DuringWork.pop_front();
  return true;
}

void THeadlessDriver::Suspend(bool clearScreen) {
  ++SuspendCount;
  // Shared with Resume, so it holds the argument of whichever call came last.
  LastClearScreen = clearScreen;
}

void THeadlessDriver::Resume(bool clearScreen) {
  ++ResumeCount;
  LastClearScreen = clearScreen;
}

void THeadlessDriver::Push(const TEvent& event) { Script.emplace_back(event); }

void THeadlessDriver::PushKey(uint16_t keyCode, uint8_t shift) {
  Push(TEvent::Key(keyCode, shift));
}

void THeadlessDriver::PushText(const std::string& utf8) {
  for (std::size_t pos = 0; pos < utf8.size();) {
    // Steps by whole characters: "aé" is cut into pieces of one and two bytes, giving two events.
    const std::size_t n = text::CharBytes(utf8, pos);
    Push(TEvent::Char(utf8.substr(pos, n)));
    pos += n;
  }
}

void THeadlessDriver::PushMouse(uint16_t what, int x, int y) {
  Push(TEvent::MouseAt(what, TPoint{x, y}, what == evMouseUp ? 0 : mbLeftButton));
}

void THeadlessDriver::PushClick(int x, int y) {
  PushMouse(evMouseDown, x, y);
  PushMouse(evMouseUp, x, y);
}

void THeadlessDriver::PushAction(std::function<void()> action) {
  Script.emplace_back(std::move(action));
}

void THeadlessDriver::PushDuringWork(const TEvent& event) { DuringWork.push_back(event); }

void THeadlessDriver::Resize(int width, int height) {
  Script.emplace_back(TResizeItem{TPoint{width, height}});
}

uint8_t THeadlessDriver::AttrAt(int x, int y) const {
  return Shown.Inside(x, y) ? Shown.At(x, y).Attr : 0;
}
