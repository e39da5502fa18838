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
  TTextViewWindow(const TRect& bounds, const std::string& fileName, int codePage = 437);

  bool FileOpened = false;
  TTextViewer* Viewer = nullptr;
};
