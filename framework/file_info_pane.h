#pragma once

#include <string>

#include "framework/view.h"
#include "platform/directory.h"

// The two rows below the file dialog's list: the directory with the mask,
// and the focused entry's name, size, date and time.
class TFileInfoPane : public TView {
 public:
  explicit TFileInfoPane(const TRect& bounds);

  void Draw() override;
  const TPalette* GetPalette() const override;

  void SetDirectory(const std::string& directory, const std::string& mask);
  // Shows an entry of the directory; nullptr shows none.
  void ShowEntry(const TDirEntry* entry);

 private:
  std::string DirectoryAndMask;
  std::string Name;
  bool IsDirectory = false;
  TFileFacts Facts;
  std::string Directory;
};

// The entry's facts as the pane shows them: "12345  22.12.2026  08:15", or
// "Directory  22.12.2026  08:15"; "" when the system knows nothing of it.
std::string DescribeEntry(bool isDirectory, const TFileFacts& facts);
