#pragma once

// An application with desktop on the headless driver, for tests of windows
// and dialogs, and a few script helpers for mouse drags.

#include <memory>

#include "framework/drivers/headless_driver.h"
#include "framework/program.h"

struct TDesktopApp {
  explicit TDesktopApp(int width = 80, int height = 25) {
    auto d = std::make_unique<THeadlessDriver>(width, height);
    Driver = d.get();
    App = std::make_unique<TApplication>(std::move(d));
    App->InitScreenParts();
  }
  TDesktop& Desktop() { return *App->Desktop; }
  // Paints the screen and returns the driver that shows it.
  THeadlessDriver& Paint() {
    App->Repaint();
    return *Driver;
  }
  // Press at one cell, move to another, release there.
  void Drag(TPoint from, TPoint to) {
    Driver->PushMouse(evMouseDown, from.X, from.Y);
    Driver->PushMouse(evMouseMove, to.X, to.Y);
    Driver->PushMouse(evMouseUp, to.X, to.Y);
  }
  void DoubleClick(TPoint at) {
    Driver->Push(TEvent::MouseAt(evMouseDown, at, mbLeftButton, true));
    Driver->PushMouse(evMouseUp, at.X, at.Y);
  }

  THeadlessDriver* Driver = nullptr;
  std::unique_ptr<TApplication> App;
};
