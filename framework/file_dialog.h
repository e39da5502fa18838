#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "framework/dialog.h"

class TFileInfoPane;
class TFileList;
class TGroup;
class TInputLine;
class TLongWork;

// Options of the file dialog: which button confirms the name.
inline constexpr uint16_t fdOKButton = 0x0001;    // "O~K~"
inline constexpr uint16_t fdOpenButton = 0x0002;  // "~O~pen"

// The framework's file dialog: an input line with the caller's label and a
// history, the files of a directory that match a mask with its
// subdirectories in two columns, an info pane, the confirm button and
// "Cancel". Confirming a wildcard or a directory lists it instead of
// closing; a name is accepted when it names an existing entry or a new one
// in an existing directory. The process's current directory never changes.
class TFileDialog : public TDialog {
 public:
  // A long reading of a directory polls longWork between its pieces; without
  // one it reads at once.
  TFileDialog(std::string_view wildCard, std::string_view title, std::string_view inputName,
              uint16_t options, uint8_t historyId, TLongWork* longWork = nullptr);

  uint16_t Execute() override;
  void HandleEvent(TEvent& event) override;
  bool Valid(uint16_t command) override;

  // The name in the input line as a full path (see ExpandFileName).
  std::string GetFileName() const;
  // The user cancelled the reading of the first directory: the dialog is
  // not to be shown.
  bool ReadingCancelled() const { return FirstReadCancelled; }

  // The directory listed (absolute) and the mask it is listed with.
  std::string Directory;
  std::string WildCard;
  TInputLine* FileName = nullptr;
  TFileList* FileList = nullptr;
  TFileInfoPane* InfoPane = nullptr;

 private:
  std::string StartLine(std::string_view wildCard, const std::string& startDir) const;
  void ReadDirectory();
  void ShowFocused(const TDirEntry* entry);
  void ReportReadError();

  // The errno of a listing that failed and that the user has not been told
  // of yet.
  int UnreportedError = 0;
  bool ReadCancelled = false;
  bool FirstReadCancelled = false;
  TLongWork* LongWork = nullptr;
};

// What the file dialog ended with and the full name it held then (also
// after a cancel, where the line may hold a name the user focused).
struct TFileDialogResult {
  uint16_t Command = cmCancel;
  std::string FileName;
};

// How an object asks for a file: RunFileDialog(Host.GetDesktop(), "*.*",
// "Datei anzeigen", "Dateiname :") runs the dialog modally in the desktop
// and gives the chosen full path, or nothing when the user cancelled.
std::optional<std::string> RunFileDialog(TGroup& owner, std::string_view wildCard,
                                         std::string_view title, std::string_view inputName,
                                         uint16_t options = fdOKButton, uint8_t historyId = 0);
// The same, with the ending command and the name also after a cancel.
TFileDialogResult ExecFileDialog(TGroup& owner, std::string_view wildCard, std::string_view title,
                                 std::string_view inputName, uint16_t options = fdOKButton,
                                 uint8_t historyId = 0);
