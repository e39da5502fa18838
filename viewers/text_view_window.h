#pragma once

#include <string>

#include "framework/dialog.h"

class TTextViewer;

// The window that shows a text file: a framework window (moved, resized,
// zoomed and closed from its frame, growing with the desktop) in the
// dialog's colours, with both scroll bars on its frame and the viewer
// inside. Esc and the close icon end it.
class TTextViewWindow : public TDialog {
 public:
  // With follow the view opens at the file's end and follows it.
  TTextViewWindow(const TRect& bounds, const std::string& fileName, int codePage = 437,
                  bool follow = false);

  // The file's name, and beside it how far indexing has come or that the
  // view follows the file.
  std::string GetTitle(int maxSize) const override;

  bool FileOpened = false;
  TTextViewer* Viewer = nullptr;
};
