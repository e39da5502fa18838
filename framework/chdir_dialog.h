#pragma once

#include <cstdint>
#include <string>

#include "framework/dialog.h"

class TDirListBox;
class TGroup;
class TInputLine;

// The framework's change-directory dialog: a "Directory name" line with a
// history, the directory tree, and O~K~, ~C~hdir and ~R~evert. Moving in
// the tree fills the line; ~C~hdir (or Enter or a double click in the tree)
// shows the tree around the focused directory; ~R~evert goes back to the
// directory the dialog started in. Only O~K~ changes the process's current
// directory, to the one in the line; when that fails the dialog says so and
// stays open. Esc and the close icon change nothing.
class TChDirDialog : public TDialog {
 public:
  TChDirDialog(uint16_t options, uint8_t historyId);

  uint16_t Execute() override;
  void HandleEvent(TEvent& event) override;
  bool Valid(uint16_t command) override;

  TInputLine* DirInput = nullptr;
  TDirListBox* DirList = nullptr;

 private:
  void ShowTree(const std::string& directory);
  void ReportReadError();

  // The process's directory when the dialog was made.
  std::string StartDirectory;
  int UnreportedError = 0;
};

// Runs the dialog modally in owner; returns the command that ended it
// (cmOK after the current directory was changed, cmCancel otherwise).
uint16_t RunChDirDialog(TGroup& owner, uint8_t historyId = 0);
