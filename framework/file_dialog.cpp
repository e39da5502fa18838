/*
 * Lets the user pick a file in a modal dialog whose state is a listed directory and a mask. The
 * constructor derives both from the caller's mask, builds the controls and reads the first
 * listing. Confirming sends cmFileOpen, for which Valid either accepts the line, lists another
 * directory or mask, or reports a bad name. Reading errors wait in UnreportedError until Execute
 * or Valid shows them. ExecFileDialog wraps construction and the modal run, and RunFileDialog
 * reduces its result to a path or nothing.
 */
#include "framework/file_dialog.h"

#include <cerrno>
#include <memory>

#include "framework/button.h"
#include "framework/file_info_pane.h"
#include "framework/file_list.h"
#include "framework/file_name.h"
#include "framework/history.h"
#include "framework/input_line.h"
#include "framework/label.h"
#include "framework/message_box.h"
#include "framework/program.h"
#include "framework/scroll_bar.h"
#include "framework/translated.h"
#include "platform/directory.h"
#include "platform/path.h"
#include "platform/text.h"

namespace {

constexpr TPoint kDialogSize{49, 19};
constexpr std::string_view kAllFiles = "*.*";

// The directory relative names start from: the process's, or the root when
// the process's directory has no name any more.
std::string StartDirectory() {
  const std::string cwd = CurrentDirectory();
  return cwd.empty() ? std::string("/") : cwd;
}

void ShowError(const TView& from, const char* text) {
  MessageBox(from, text, mfError | mfOKButton);
}

}  // namespace

TFileDialog::TFileDialog(std::string_view wildCard, std::string_view title,
                         std::string_view inputName, uint16_t options, uint8_t historyId,
                         TLongWork* longWork)
    : TDialog(TRect(TPoint{0, 0}, kDialogSize), title), LongWork(longWork) {
  Options |= ofCentered;

  // The mask may name a directory, or carry one in front of its wildcard.
  const std::string startDir = StartDirectory();
  const std::string full = NormalizePath(startDir, wildCard.empty() ? kAllFiles : wildCard);
  // Tested before the split, because a bare directory name would otherwise be taken as a mask for
  // its parent.
  if (!wildCard.empty() && IsDirectory(full)) {
    Directory = full;
    WildCard = kAllFiles;
  } else {
    TPathParts parts = SplitPath(full);
    Directory = parts.Dir;
    WildCard = parts.Name.empty() ? std::string(kAllFiles) : parts.Name;
  }

  // The dialog takes ownership of each control; the pointers kept here are only for reaching them
  // later.
  FileName = Insert(std::make_unique<TInputLine>(TRect(3, 3, 31, 4), TInputLine::kPathLenLimit));
  // The label runs from column 2 to 3 + length, one column more than CStrLen counts.
  Insert(std::make_unique<TLabel>(TRect(2, 2, 3 + CStrLen(inputName), 3), inputName, FileName));
  Insert(std::make_unique<THistory>(TRect(31, 3, 34, 4), FileName, historyId));
  TScrollBar* bar = Insert(std::make_unique<TScrollBar>(TRect(3, 15, 34, 16)));
  FileList = Insert(std::make_unique<TFileList>(TRect(3, 6, 34, 15), bar));
  const char* filesLabel = Translated("~F~iles");
  Insert(std::make_unique<TLabel>(TRect(2, 5, 3 + CStrLen(filesLabel), 6), filesLabel, FileList));

  const char* confirm = (options & fdOpenButton) != 0 ? Translated("~O~pen") : "O~K~";
  Insert(std::make_unique<TButton>(TRect(35, 3, 46, 5), confirm, cmFileOpen, bfDefault));
  Insert(std::make_unique<TButton>(TRect(35, 6, 46, 8), Translated("Cancel"), cmCancel, bfNormal));
  InfoPane = Insert(std::make_unique<TFileInfoPane>(TRect(1, 16, 48, 18)));

  // Must follow the inserts, since it uses the line, the list and the info pane. The line is set
  // afterwards, so the caller's mask replaces what the listing may have put there.
  ReadDirectory();
  FileName->SetData(StartLine(wildCard, startDir));
  // Later listings overwrite ReadCancelled, but only a cancelled first one keeps the dialog from
  // being shown.
  FirstReadCancelled = ReadCancelled;
  FileName->Select();
}

// The line starts with the mask as written where it means the same in the
// listed directory: an absolute mask, or one without a directory of its
// own. A relative mask that names a directory becomes the whole path, or
// that directory would be taken twice (zz/*.dat read in zz as zz/zz/*.dat).
std::string TFileDialog::StartLine(std::string_view wildCard, const std::string& startDir) const {
  if (wildCard.empty() || wildCard.front() == '/' || Directory == startDir)
    return std::string(wildCard);
  return JoinPath(Directory, WildCard);
}

// A reading that the user cancels lists what was read so far.
void TFileDialog::ReadDirectory() {
  TFileEntries entries = ReadFileEntries(Directory, WildCard, LongWork);
  ReadCancelled = entries.Cancelled;
  // Only stored, because the constructor also comes through here, before the dialog runs.
  UnreportedError = entries.Error;
  InfoPane->SetDirectory(Directory, WildCard);
  FileList->NewList(std::move(entries.Items));
  // ShowFocused leaves a selected line alone, so the new mask has to be written here.
  if (FileName->GetState(sfSelected)) FileName->SetData(WildCard);
}

void TFileDialog::ReportReadError() {
  const int error = UnreportedError;
  // Cleared before the box opens, so the same failure is told once.
  UnreportedError = 0;
  if (error == ENOENT || error == ENOTDIR)
    ShowError(*this, Translated("Invalid drive or directory."));
  else
    ShowError(*this, Translated("Cannot read the directory."));
}

uint16_t TFileDialog::Execute() {
  if (UnreportedError != 0) ReportReadError();
  return TDialog::Execute();
}

std::string TFileDialog::GetFileName() const {
  std::string line;
  FileName->GetData(line);
  return ExpandFileName(Directory, line, WildCard);
}

void TFileDialog::ShowFocused(const TDirEntry* e) {
  InfoPane->ShowEntry(e);
  // The info pane is updated even without an entry, but a line the user is editing keeps its text.
  if (e == nullptr || FileName->GetState(sfSelected)) return;
  FileName->SetData(e->Kind == TEntryKind::Directory ? e->Name + "/" + WildCard : e->Name);
  FileName->DrawView();
}

void TFileDialog::HandleEvent(TEvent& event) {
  // The base class goes first, so a command it clears does not reach the test below.
  TDialog::HandleEvent(event);
  if (event.What == evCommand && event.Message.Command == cmFileOpen && GetState(sfModal)) {
    ClearEvent(event);
    EndModal(cmFileOpen);
  } else if (event.What == evBroadcast) {
    // A double click queues the confirm command instead of ending the dialog, so it passes the
    // same checks as the button.
    if (event.Message.Command == cmFileFocused)
      ShowFocused(event.Message.Info.Entry());
    else if (event.Message.Command == cmFileDoubleClicked)
      PutEvent(TEvent::Command(cmFileOpen));
  }
}

// For cmFileOpen only an accepted name gives true. A new mask or directory is listed and gives
// false, as a bad name does after its message.
bool TFileDialog::Valid(uint16_t command) {
  if (command != cmFileOpen) return TDialog::Valid(command);
  std::string line;
  FileName->GetData(line);
  const TNameCheck check = CheckFileName(Directory, line, WildCard);
  switch (check.Verdict) {
    case TNameVerdict::Accept:
      // The base check comes before any change, so a refusal leaves the line and the history
      // untouched.
      if (!TDialog::Valid(command)) return false;
      // GetFileName reads the typed line before SetData replaces it, and the history broadcast
      // goes out once the line holds the full path.
      FileName->SetData(GetFileName());
      Message(this, evBroadcast, cmRecordHistory, nullptr);
      return true;
    case TNameVerdict::NewMask:
    case TNameVerdict::NewDirectory:
      // Both fields change before the reading, so after a failure the dialog stays on the new
      // directory.
      Directory = check.Directory;
      WildCard = check.Mask;
      ReadDirectory();
      if (UnreportedError != 0) ReportReadError();
      return false;
    case TNameVerdict::BadDirectory:
      ShowError(*this, Translated("Invalid drive or directory."));
      break;
    case TNameVerdict::BadName:
      ShowError(*this, Translated("Invalid file name."));
      break;
    case TNameVerdict::TooLong:
      ShowError(*this, Translated("File name too long."));
      break;
  }
  // Reached only after the three bad verdicts; the user returns to the line to correct the name.
  FileName->Select();
  return false;
}

TFileDialogResult ExecFileDialog(TGroup& owner, std::string_view wildCard, std::string_view title,
                                 std::string_view inputName, uint16_t options, uint8_t historyId) {
  TProgram* program = owner.Program();
  auto dialog = std::make_unique<TFileDialog>(wildCard, title, inputName, options, historyId,
                                              program != nullptr ? &program->LongWork() : nullptr);
  TFileDialogResult result;
  // A cancelled first reading skips the modal run and counts as cmCancel.
  result.Command = dialog->ReadingCancelled() ? cmCancel : owner.ExecView(dialog.get());
  // ExecView was lent a plain pointer, so the dialog still exists here and its line can be read.
  result.FileName = dialog->GetFileName();
  return result;
}

std::optional<std::string> RunFileDialog(TGroup& owner, std::string_view wildCard,
                                         std::string_view title, std::string_view inputName,
                                         uint16_t options, uint8_t historyId) {
  TFileDialogResult result = ExecFileDialog(owner, wildCard, title, inputName, options, historyId);
  if (result.Command == cmCancel) return std::nullopt;
  return std::move(result.FileName);
}
