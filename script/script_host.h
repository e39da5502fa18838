#pragma once

#include "framework/long_work.h"
#include "script/variables.h"

class TGroup;

// How an execution of an object ended, for a batch that stops when the user
// cancels or a command fails.
enum class TOutcome {
  Done,       // the object ran to its normal end
  Cancelled,  // the user cancelled it (Esc, "Abbruch", "Nein")
  Failed,     // its work failed (a command ended with a non-zero status)
};

// What a script object needs from the application while it executes.
//
// An object gets its host when the loader builds it: the section reader
// passes ctx.Host() to the object's constructor, and TScriptObject keeps it
// as Host (the host outlives the objects it stores). Execute then uses it:
// Host.Vars() for %%n, Host.ExecuteObject(n) to run another object,
// Host.GetDesktop() to show a window, and SuspendForChild/ResumeAfterChild
// around a child program.
class TScriptHost {
 public:
  virtual ~TScriptHost() = default;

  virtual TVariables& Vars() = 0;
  // Executes object n modally on the desktop; does nothing for an empty slot
  // or a number outside 0 to 100, and refuses an object that is already
  // executing (the user is told). Says how the execution ended; an object
  // that did not run is Done.
  virtual TOutcome ExecuteObject(int n) = 0;
  // The group that the objects' windows are shown in.
  virtual TGroup& GetDesktop() = 0;
  // Draws the screen now, so that it shows before the terminal is handed
  // over.
  virtual void RepaintNow() = 0;
  // Hands the terminal to a child program and takes it back, clearing the
  // screen on the way if asked.
  virtual void SuspendForChild(bool clearScreen) = 0;
  virtual void ResumeAfterChild(bool clearScreen) = 0;
  // The poller for long work (a table's lines built): the program's looks
  // at the input between pieces; a host without one lets the work run.
  virtual TLongWork& LongWork() {
    static TUncancelledWork uncancelled;
    return uncancelled;
  }
};
