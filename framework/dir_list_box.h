#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/list_viewer.h"

// Broadcast of the tree to its owner when its focus moves; the message
// carries the focused directory's path.
inline constexpr uint16_t cmDirFocused = 106;

// One row of the directory tree: the text drawn (indent, branch, name) and
// the directory's full path.
struct TDirTreeRow {
  std::string Text;
  std::string Path;
};

// The rows of the tree around a directory: the root, each ancestor one step
// further in, the directory itself, then its subdirectories (without dot
// directories) in name order. Error is 0 or the errno of reading the
// subdirectories. Focus is the row of the directory itself.
struct TDirTree {
  std::vector<TDirTreeRow> Rows;
  int Focus = 0;
  int Error = 0;
};
TDirTree BuildDirTree(const std::string& directory);

// The directory tree of the change-directory dialog. Enter or a double click
// tells the owner (cmListItemSelected), which shows the tree around the
// focused directory.
class TDirListBox : public TListViewer {
 public:
  TDirListBox(const TRect& bounds, TScrollBar* vScrollBar);

  std::string GetText(int item, int maxChars) override;
  void FocusItem(int item) override;
  void HandleEvent(TEvent& event) override;
  void SetState(uint16_t aState, bool enable) override;

  // Shows the tree around directory; returns the errno of reading it, or 0.
  int NewDirectory(const std::string& directory);
  // The focused directory's path, or "" for an empty tree.
  std::string FocusedPath() const;

 private:
  void TellFocused();

  std::vector<TDirTreeRow> Rows;
};
