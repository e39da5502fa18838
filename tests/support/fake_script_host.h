#pragma once

// A script host without an application, for tests of the objects and their
// readers: it keeps the variables, writes down what it is asked to do and
// shows windows in a plain group.

#include <map>
#include <string>
#include <vector>

#include "framework/view.h"
#include "script/script_host.h"
#include "script/variables.h"

class TFakeScriptHost : public TScriptHost {
 public:
  TVariables& Vars() override { return Variables; }
  // Object n ends as Outcomes says, Done where it says nothing.
  TOutcome ExecuteObject(int n) override {
    Executed.push_back(n);
    const auto it = Outcomes.find(n);
    return it == Outcomes.end() ? TOutcome::Done : it->second;
  }
  TGroup& GetDesktop() override { return Desktop; }
  void RepaintNow() override { Calls.emplace_back("repaint"); }
  void SuspendForChild(bool clearScreen) override {
    Calls.push_back(clearScreen ? "suspend clear" : "suspend");
  }
  void ResumeAfterChild(bool clearScreen) override {
    Calls.push_back(clearScreen ? "resume clear" : "resume");
  }

  TVariables Variables;
  std::vector<int> Executed;
  std::map<int, TOutcome> Outcomes;
  std::vector<std::string> Calls;
  TGroup Desktop{TRect(0, 0, 80, 23)};
};
