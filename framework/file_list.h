#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/list_viewer.h"
#include "platform/directory.h"

class TLongWork;

// Broadcasts of the file list to its owner; the message carries the entry.
inline constexpr uint16_t cmFileFocused = 102;
inline constexpr uint16_t cmFileDoubleClicked = 103;

// What the file dialog lists of a directory: the files that match the mask,
// then the subdirectories, then ".." (except in the root). Each group is
// sorted by name without regard to ASCII case, equal names byte by byte.
// Error is 0 or the errno that stopped the reading.
struct TFileEntries {
  std::vector<TDirEntry> Items;
  int Error = 0;
  bool Cancelled = false;  // the user stopped the reading; Items holds what was read
};
// work, where given, is polled while a huge directory is read and may
// cancel the reading.
TFileEntries ReadFileEntries(const std::string& directory, std::string_view mask,
                             TLongWork* work = nullptr);
// The order of the lists: by name without regard to ASCII case, equal names
// byte by byte.
bool NameBefore(const TDirEntry& a, const TDirEntry& b);

// The two-column list of the file dialog. Its scroll bar (horizontal, below
// it) follows the focused entry. Moving the focus tells the owner
// (cmFileFocused); Enter is left to the dialog, a double click tells the
// owner too (cmFileDoubleClicked). Typing the first letters of a name
// focuses the first entry that starts with them.
class TFileList : public TListViewer {
 public:
  TFileList(const TRect& bounds, TScrollBar* scrollBar);

  std::string GetText(int item, int maxChars) override;
  void FocusItem(int item) override;
  void SelectItem(int item) override;
  void HandleEvent(TEvent& event) override;
  void SetState(uint16_t aState, bool enable) override;

  // Shows new entries with the first one focused.
  void NewList(std::vector<TDirEntry> items);
  const std::vector<TDirEntry>& Entries() const { return Items; }
  // The focused entry, or nullptr for an empty list.
  const TDirEntry* FocusedEntry() const;

 private:
  // Focuses the first entry that starts with the search text; false when
  // there is none.
  bool SearchFor(const std::string& prefix);
  void TellFocused();

  std::vector<TDirEntry> Items;
  // The letters typed so far for the search; cleared by any other key.
  std::string Search;
};
