#include "framework/chdir_dialog.h"

#include <cerrno>
#include <memory>

#include "framework/button.h"
#include "framework/dir_list_box.h"
#include "framework/history.h"
#include "framework/input_line.h"
#include "framework/label.h"
#include "framework/message_box.h"
#include "framework/scroll_bar.h"
#include "platform/directory.h"
#include "platform/path.h"
#include "platform/text.h"

namespace {
constexpr TPoint kDialogSize{48, 17};

void ShowError(std::string_view text) { MessageBox(text, mfError | mfOKButton); }
}  // namespace

TChDirDialog::TChDirDialog(uint16_t /*options*/, uint8_t historyId)
    : TDialog(TRect(TPoint{0, 0}, kDialogSize), "Change Directory") {
  Options |= ofCentered;
  StartDirectory = CurrentDirectory();
  if (StartDirectory.empty()) StartDirectory = "/";

  DirInput = Insert(std::make_unique<TInputLine>(TRect(3, 3, 42, 4), TInputLine::kMaxLenLimit));
  Insert(std::make_unique<TLabel>(TRect(2, 2, 17, 3), "Directory ~n~ame", DirInput));
  Insert(std::make_unique<THistory>(TRect(42, 3, 45, 4), DirInput, historyId));
  TScrollBar* bar = Insert(std::make_unique<TScrollBar>(TRect(32, 6, 33, 15)));
  DirList = Insert(std::make_unique<TDirListBox>(TRect(3, 6, 32, 15), bar));
  Insert(std::make_unique<TLabel>(TRect(2, 5, 17, 6), "Directory ~t~ree", DirList));
  Insert(std::make_unique<TButton>(TRect(35, 6, 45, 8), "O~K~", cmOK, bfDefault));
  Insert(std::make_unique<TButton>(TRect(35, 9, 45, 11), "~C~hdir", cmChangeDir, bfNormal));
  Insert(std::make_unique<TButton>(TRect(35, 12, 45, 14), "~R~evert", cmRevert, bfNormal));

  ShowTree(StartDirectory);
  DirInput->SetData(StartDirectory);
  DirInput->Select();
}

void TChDirDialog::ShowTree(const std::string& directory) {
  UnreportedError = DirList->NewDirectory(directory);
}

void TChDirDialog::ReportReadError() {
  const int error = UnreportedError;
  UnreportedError = 0;
  ShowError(error == ENOENT || error == ENOTDIR ? "Invalid directory."
                                                : "Cannot read the directory.");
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
    if (cmd == cmRevert) DirInput->SetData(StartDirectory);
    if (UnreportedError != 0) ReportReadError();
    DrawView();
  } else if (event.What == evBroadcast) {
    if (event.Message.Command == cmDirFocused && !DirInput->GetState(sfSelected)) {
      DirInput->SetData(*static_cast<const std::string*>(event.Message.InfoPtr));
      DirInput->DrawView();
    } else if (event.Message.Command == cmListItemSelected && event.Message.InfoPtr == DirList) {
      PutEvent(TEvent::Command(cmChangeDir));
    }
  }
}

bool TChDirDialog::Valid(uint16_t command) {
  if (command != cmOK) return TDialog::Valid(command);
  std::string line;
  DirInput->GetData(line);
  const std::string path = NormalizePath(StartDirectory, line);
  if (text::CharCount(path) > text::kMaxChars) {
    ShowError("Directory name too long.");
    DirInput->Select();
    return false;
  }
  if (line.empty() || ChangeDirectory(path) != 0) {
    ShowError("Invalid directory.");
    DirInput->Select();
    return false;
  }
  DirInput->SetData(path);
  Message(this, evBroadcast, cmRecordHistory, nullptr);
  return true;
}

uint16_t RunChDirDialog(TGroup& owner, uint8_t historyId) {
  auto dialog = std::make_unique<TChDirDialog>(0, historyId);
  return owner.ExecView(dialog.get());
}
