#pragma once

// A small view tree for testing views without a screen driver: a root that
// is its own canvas and event queue (TTestRoot), and the same root holding
// one active dialog-coloured group that controls go into (TControlRoot).

#include <deque>
#include <memory>
#include <stdexcept>
#include <string>

#include "framework/group.h"
#include "framework/palette.h"
#include "platform/text.h"

class TTestRoot : public TGroup, public TCanvas {
 public:
  explicit TTestRoot(int width = 40, int height = 12)
      : TGroup(TRect(0, 0, width, height)), Screen(width, height) {
    State = sfVisible | sfSelected | sfFocused | sfModal | sfExposed;
    RootCanvas = this;
  }

  TScreenBuffer& Buffer() override { return Screen; }
  void RequestRepaint() override {}
  uint8_t ShadowAttr() const override { return kShadowAttr; }
  void GetEvent(TEvent& e) override {
    if (Queue.empty()) throw std::runtime_error("out of events");
    e = Queue.front();
    Queue.pop_front();
  }
  void PutEvent(const TEvent& e) override { Queue.push_front(e); }
  bool CommandEnabled(uint16_t) const override { return true; }
  const TPalette* GetPalette() const override { return &AppColorPalette(); }

  // Delivers an event as the event loop would; returns it as left behind.
  TEvent Send(TEvent e) {
    HandleEvent(e);
    return e;
  }
  TEvent Key(uint16_t code, uint8_t shift = 0) { return Send(TEvent::Key(code, shift)); }
  void Type(const std::string& utf8) {
    for (std::size_t i = 0; i < utf8.size();) {
      const std::size_t n = text::CharBytes(utf8, i);
      Send(TEvent::Char(utf8.substr(i, n)));
      i += n;
    }
  }
  // A press at (x, y), optionally dragged to further cells (with one
  // auto-repeat at each), then released there.
  void Press(TPoint at, std::initializer_list<TPoint> dragTo = {}, bool doubleClick = false) {
    TPoint last = at;
    for (TPoint p : dragTo) {
      Queue.push_back(TEvent::MouseAt(evMouseMove, p));
      Queue.push_back(TEvent::MouseAt(evMouseAuto, p));
      last = p;
    }
    Queue.push_back(TEvent::MouseAt(evMouseUp, last, 0));
    Send(TEvent::MouseAt(evMouseDown, at, mbLeftButton, doubleClick));
  }
  void Wheel(TPoint at, int direction) {
    TEvent e = TEvent::MouseAt(evMouseWheel, at, 0);
    e.Mouse.Wheel = direction;
    Send(e);
  }

  void Paint() {
    Screen.Fill(TCell{});
    Draw();
  }
  std::string Row(int y) {
    Paint();
    return Screen.RowText(y);
  }
  std::string Text(const TRect& r) {
    Paint();
    return Screen.Text(r);
  }
  uint8_t AttrAt(int x, int y) {
    Paint();
    return Screen.At(x, y).Attr;
  }

  TScreenBuffer Screen;
  std::deque<TEvent> Queue;
};

class TDialogGroup : public TGroup {
 public:
  explicit TDialogGroup(const TRect& r) : TGroup(r) {}
  const TPalette* GetPalette() const override { return &cpDialog; }
};

class TControlRoot : public TTestRoot {
 public:
  explicit TControlRoot(int width = 40, int height = 12) : TTestRoot(width, height) {
    Dialog = Insert(std::make_unique<TDialogGroup>(GetExtent()));
    Dialog->SetState(sfActive, true);
  }

  template <class T>
  T* Add(std::unique_ptr<T> view) {
    return Dialog->Insert(std::move(view));
  }

  TDialogGroup* Dialog = nullptr;
};
