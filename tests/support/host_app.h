#pragma once

#include <array>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/button.h"
#include "framework/drivers/headless_driver.h"
#include "framework/program.h"
#include "script/script_host.h"
#include "script/script_object.h"
#include "script/variables.h"

// A headless driver that keeps the screen as it was when the terminal was
// handed over.
class TSnapshotDriver : public THeadlessDriver {
 public:
  using THeadlessDriver::THeadlessDriver;
  void Suspend(bool clearScreen) override {
    THeadlessDriver::Suspend(clearScreen);
    AtSuspend = Screen();
  }
  TScreenBuffer AtSuspend;
};

// An application with an object table on the headless driver, as the
// script objects see their host. It writes down every object it is asked
// to execute and executes those it holds.
class THostApp : public TApplication, public TScriptHost {
 public:
  explicit THostApp(int width = 80, int height = 25)
      : TApplication(std::make_unique<TSnapshotDriver>(width, height)) {
    InitScreenParts();
  }
  ~THostApp() override {
    for (auto& object : Objects) object.reset();
  }

  TSnapshotDriver& Screen() { return static_cast<TSnapshotDriver&>(Driver()); }

  TVariables& Vars() override { return Variables; }
  TGroup& GetDesktop() override { return *Desktop; }
  void RepaintNow() override { Repaint(); }
  void SuspendForChild(bool clearScreen) override { Suspend(clearScreen); }
  void ResumeAfterChild(bool clearScreen) override { Resume(clearScreen); }
  TLongWork& LongWork() override { return TProgram::LongWork(); }
  TOutcome ExecuteObject(int n) override {
    Executed.push_back(n);
    if (!TVariables::InRange(n) || !Objects[static_cast<std::size_t>(n)] || Running.count(n) != 0)
      return TOutcome::Done;
    Running.insert(n);
    TScriptObject* object = Objects[static_cast<std::size_t>(n)].get();
    const TOutcome outcome = object->Outcome(Desktop->ExecView(object));
    Running.erase(n);
    return outcome;
  }

  template <class T>
  T* Store(int n, std::unique_ptr<T> object) {
    T* raw = object.get();
    Objects[static_cast<std::size_t>(n)] = std::move(object);
    return raw;
  }

  // The text the screen shows now, all rows joined with newlines.
  std::string ScreenText() {
    std::string all;
    for (int y = 0; y < Screen().ScreenSize().Y; ++y) all += Screen().Row(y) + "\n";
    return all;
  }

  TVariables Variables;
  std::vector<int> Executed;
  std::array<std::unique_ptr<TScriptObject>, TVariables::kCount> Objects;
  std::set<int> Running;
};

// An object that only counts its executions.
class TCountingObject : public TScriptObject {
 public:
  explicit TCountingObject(TScriptHost& host) : TScriptObject(host, TRect(0, 0, 10, 5), "") {}
  uint16_t Execute() override {
    ++Executions;
    return cmOK;
  }
  int Executions = 0;
};

// The button of a group with this title, or nullptr.
inline TButton* FindButton(const TGroup& group, const std::string& title) {
  for (TView* v : group.SubViews())
    if (auto* b = dynamic_cast<TButton*>(v); b != nullptr && b->Title == title) return b;
  return nullptr;
}

template <class T>
int CountViews(const TGroup& group) {
  int n = 0;
  for (TView* v : group.SubViews())
    if (dynamic_cast<T*>(v) != nullptr) ++n;
  return n;
}
