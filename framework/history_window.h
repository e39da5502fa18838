#pragma once

#include <string>
#include <vector>

#include "framework/list_viewer.h"
#include "framework/window.h"

// The list of a history window: the earlier entries, newest first. Enter
// or a double click chooses the focused entry.
class THistoryViewer : public TListViewer {
 public:
  THistoryViewer(const TRect& bounds, TScrollBar* vScrollBar, std::vector<std::string> entries);

  std::string GetText(int item, int maxChars) override;
  void HandleEvent(TEvent& event) override;
  const TPalette* GetPalette() const override;

  const std::vector<std::string>& Entries() const { return Items; }

 private:
  std::vector<std::string> Items;
};

// The window that drops down below an input line with its history. It ends
// with cmOK when an entry is chosen, and with cmCancel on Esc, the close
// icon or a click outside it.
class THistoryWindow : public TWindow {
 public:
  THistoryWindow(const TRect& bounds, std::vector<std::string> entries);

  void HandleEvent(TEvent& event) override;
  const TPalette* GetPalette() const override;
  // The focused entry, or "" when the list is empty.
  std::string GetSelection() const;

  THistoryViewer* Viewer = nullptr;
};
