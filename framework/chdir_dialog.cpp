/*
 * Runs a modal dialog in which the user picks the process's directory from a tree or types it into
 * a line. The tree broadcasts each focus move, and HandleEvent copies that path into the line;
 * choosing a row comes back as cmChangeDir, which rebuilds the tree there. Closing with cmOK goes
 * through Valid, which makes the actual change. A failure to read a directory waits in
 * UnreportedError until Execute or HandleEvent shows it.
 */
#include "framework/chdir_dialog.h"

#include <algorithm>
#include <cerrno>
#include <memory>

#include "framework/button.h"
#include "framework/dir_list_box.h"
#include "framework/history.h"
#include "framework/input_line.h"
#include "framework/label.h"
#include "framework/message_box.h"
#include "framework/scroll_bar.h"
#include "framework/translated.h"
#include "platform/directory.h"
#include "platform/path.h"
#include "platform/text.h"

namespace {
constexpr TPoint kDialogSize{48, 17};
constexpr int kButtonWidth = 10;

void ShowError(const TView& from, const char* text) {
  MessageBox(from, text, mfError | mfOKButton);
}

const char* const kOkTitle = "O~K~";
const char* ChdirTitle() { return Translated("~C~hdir"); }
const char* RevertTitle() { return Translated("~R~evert"); }

// The buttons keep their width unless a title needs more (in a language
// with longer words); the dialog then grows by as much.
int ButtonWidth() {
  const int longest = std::max({CStrLen(kOkTitle), CStrLen(ChdirTitle()), CStrLen(RevertTitle())});
  return std::max(kButtonWidth, longest + 3);
}

// With a longest title of 9, the button width is max(10, 9 + 3) = 12 and the dialog is 48 + 12 -
// 10 = 50 columns wide.
TPoint DialogSize() { return {kDialogSize.X + ButtonWidth() - kButtonWidth, kDialogSize.Y}; }
}  // namespace

TChDirDialog::TChDirDialog(uint16_t /*options*/, uint8_t historyId)
    : TDialog(TRect(TPoint{0, 0}, DialogSize()), Translated("Change Directory")) {
  Options |= ofCentered;
  StartDirectory = CurrentDirectory();
  // StartDirectory must not stay empty: it is the base for the typed line in Valid and the target
  // of cmRevert.
  if (StartDirectory.empty()) StartDirectory = "/";

  // The order of insertion matters: the label and the history take a pointer to DirInput, and the
  // tree takes one to its scroll bar, so those views are made first.
  DirInput = Insert(std::make_unique<TInputLine>(TRect(3, 3, 42, 4), TInputLine::kPathLenLimit));
  const char* nameLabel = Translated("Directory ~n~ame");
  Insert(std::make_unique<TLabel>(TRect(2, 2, 3 + CStrLen(nameLabel), 3), nameLabel, DirInput));
  Insert(std::make_unique<THistory>(TRect(42, 3, 45, 4), DirInput, historyId));
  TScrollBar* bar = Insert(std::make_unique<TScrollBar>(TRect(32, 6, 33, 15)));
  DirList = Insert(std::make_unique<TDirListBox>(TRect(3, 6, 32, 15), bar));
  const char* treeLabel = Translated("Directory ~t~ree");
  Insert(std::make_unique<TLabel>(TRect(2, 5, 3 + CStrLen(treeLabel), 6), treeLabel, DirList));
  const int bw = ButtonWidth();
  Insert(std::make_unique<TButton>(TRect(35, 6, 35 + bw, 8), kOkTitle, cmOK, bfDefault));
  Insert(std::make_unique<TButton>(TRect(35, 9, 35 + bw, 11), ChdirTitle(), cmChangeDir, bfNormal));
  Insert(std::make_unique<TButton>(TRect(35, 12, 35 + bw, 14), RevertTitle(), cmRevert, bfNormal));

  // Filling the tree already broadcasts cmDirFocused to this dialog, whose handler uses DirInput
  // and DirList, so both must be set by now.
  ShowTree(StartDirectory);
  DirInput->SetData(StartDirectory);
  DirInput->Select();
}

void TChDirDialog::ShowTree(const std::string& directory) {
  // Only records the error, because the constructor calls this before the dialog is running.
  UnreportedError = DirList->NewDirectory(directory);
}

void TChDirDialog::ReportReadError() {
  const int error = UnreportedError;
  // Cleared before the message box opens, so one failure is reported once.
  UnreportedError = 0;
  ShowError(*this, error == ENOENT || error == ENOTDIR ? Translated("Invalid directory.")
                                                       : Translated("Cannot read the directory."));
}

uint16_t TChDirDialog::Execute() {
  if (UnreportedError != 0) ReportReadError();
  return TDialog::Execute();
}

void TChDirDialog::HandleEvent(TEvent& event) {
  TDialog::HandleEvent(event);
  if (event.What == evCommand) {
    const uint16_t cmd = event.Message.Command;
    if (cmd != cmChangeDir && cmd != cmRevert) return;
    ClearEvent(event);
    ShowTree(cmd == cmRevert ? StartDirectory : DirList->FocusedPath());
    // The broadcast from the rebuilt tree does not reach the line while the line is selected, so
    // reverting sets it explicitly.
    if (cmd == cmRevert) DirInput->SetData(StartDirectory);
    if (UnreportedError != 0) ReportReadError();
    DrawView();
  } else if (event.What == evBroadcast) {
    const std::string* path = event.Message.Info.Path();
    // While the user is in the line, focus moves in the tree must not overwrite what is being
    // typed.
    if (event.Message.Command == cmDirFocused && path != nullptr &&
        !DirInput->GetState(sfSelected)) {
      DirInput->SetData(*path);
      DirInput->DrawView();
    } else if (event.Message.Command == cmListItemSelected &&
               event.Message.Info.View() == DirList) {
      // Posted rather than handled on the spot: this broadcast is sent from inside the list's own
      // call, and cmChangeDir replaces the list's rows.
      PutEvent(TEvent::Command(cmChangeDir));
    }
  }
}

// For cmOK this check has a side effect: it changes the process's directory. ChangeDirectory
// stands last in the condition, so it runs only for a non-empty line whose path passed the other
// tests. Returning false keeps the dialog open with the line selected for correction.
bool TChDirDialog::Valid(uint16_t command) {
  if (command != cmOK) return TDialog::Valid(command);
  std::string line;
  DirInput->GetData(line);
  // A relative line counts from StartDirectory, not from the tree's focus: with a start of /home,
  // "sub" means /home/sub even if another directory is focused.
  const std::string path = NormalizePath(StartDirectory, line);
  if (text::CharCount(path) > text::kMaxChars) {
    ShowError(*this, Translated("Directory name too long."));
    DirInput->Select();
    return false;
  }
  // A directory whose name holds a control character is refused: stored
  // in a variable, a newline in it would break every later use by lines.
  if (line.empty() || text::HoldsControl(path) || ChangeDirectory(path) != 0) {
    ShowError(*this, Translated("Invalid directory."));
    DirInput->Select();
    return false;
  }
  // Set before the broadcast, so that the history records the full path instead of the text as
  // typed.
  DirInput->SetData(path);
  Message(this, evBroadcast, cmRecordHistory, nullptr);
  return true;
}

uint16_t RunChDirDialog(TGroup& owner, uint8_t historyId) {
  auto dialog = std::make_unique<TChDirDialog>(0, historyId);
  // The group only borrows the dialog; the local pointer frees it after the modal run has ended.
  return owner.ExecView(dialog.get());
}
