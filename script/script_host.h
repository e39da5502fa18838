#pragma once

#include "script/variables.h"

class TDesktop;

// What the script objects need from the application while they execute:
// the variables, the execution of other objects by number, and the desktop.
class TScriptHost {
 public:
  virtual ~TScriptHost() = default;

  virtual TVariables& Vars() = 0;
  // Executes object n modally on the desktop; does nothing for an empty slot
  // or a number outside 0 to 100, and refuses an object that is already
  // executing (the user is told).
  virtual void ExecuteObject(int n) = 0;
  virtual TDesktop* GetDesktop() = 0;
};

// The application as the objects see it; nullptr when none runs.
TScriptHost* ScriptHost();
