/*
 * Shows a directory and one of its entries as two rows of text. SetDirectory and ShowEntry store
 * what to show and redraw at once; Draw works from the stored strings and facts alone. ShowEntry
 * builds the entry's path from the directory that SetDirectory kept, so the directory has to be
 * set before one of its entries is shown.
 */
#include "framework/file_info_pane.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "framework/palette.h"
#include "framework/translated.h"
#include "platform/clock.h"
#include "platform/path.h"
#include "platform/text.h"

namespace {
constexpr uint8_t kPaneColor = 1;
// The column of the size (or the word for a directory) is ten cells wide,
// or as wide as a longer translation of that word needs.
constexpr std::size_t kSizeWidth = 10;

std::string RightAligned(std::string word, std::size_t width) {
  // Counts characters, not bytes, so a translated word with accented letters still lines up.
  const std::size_t chars = text::CharCount(word);
  if (chars < width) word.insert(0, width - chars, ' ');
  return word;
}
}  // namespace

std::string DescribeEntry(bool isDirectory, const TFileFacts& facts) {
  if (!facts.Exists) return {};
  const TDate d = DateOf(facts.Modified);
  const TTime t = TimeOf(facts.Modified);
  const std::string size = isDirectory
                               ? Translated("Directory")
                               : std::to_string(static_cast<unsigned long long>(facts.Size));
  char when[32];
  std::snprintf(when, sizeof when, "  %02d.%02d.%04d  %02d:%02d", d.Day, d.Month, d.Year, t.Hour,
                t.Minute);
  return RightAligned(size, kSizeWidth) + when;
}

TFileInfoPane::TFileInfoPane(const TRect& bounds) : TView(bounds) { EventMask = 0; }

const TPalette* TFileInfoPane::GetPalette() const { return &cpInfoPane; }

void TFileInfoPane::SetDirectory(const std::string& directory, const std::string& mask) {
  Directory = directory;
  DirectoryAndMask = JoinPath(directory, mask);
  DrawView();
}

void TFileInfoPane::ShowEntry(const TDirEntry* entry) {
  if (entry == nullptr) {
    // The empty name is what makes Draw leave the second row blank, so IsDirectory may keep its
    // old value.
    Name.clear();
    Facts = TFileFacts{};
  } else {
    Name = entry->Name;
    IsDirectory = entry->Kind == TEntryKind::Directory;
    Facts = GetFileFacts(JoinPath(Directory, entry->Name));
  }
  DrawView();
}

void TFileInfoPane::Draw() {
  const uint8_t color = MapColor(kPaneColor);
  for (int y = 0; y < Size.Y; ++y) {
    TDrawBuffer b;
    b.MoveChar(0, U' ', color, Size.X);
    if (y == 0) {
      // A long directory shows its end, where the names differ.
      const std::size_t chars = text::CharCount(DirectoryAndMask);
      // One cell stays free at each side. With Size.X 20 and 30 characters, room is 18 and the
      // first 12 characters are dropped.
      const auto room = static_cast<std::size_t>(std::max(0, Size.X - 2));
      const std::string shown =
          chars <= room
              ? DirectoryAndMask
              : std::string(std::string_view(DirectoryAndMask)
                                .substr(text::ByteOffset(DirectoryAndMask, chars - room)));
      b.MoveStr(1, shown, 0);
    } else if (y == 1 && !Name.empty()) {
      const std::string facts = DescribeEntry(IsDirectory, Facts);
      const int factsWidth = static_cast<int>(text::CharCount(facts));
      // The name gives way to the facts, and the extra 1 is the gap between them. At Size.X 40
      // with facts 29 wide, the name gets 8 cells from column 1 and the facts start at column 10.
      const int nameRoom = std::max(0, Size.X - 2 - (facts.empty() ? 0 : factsWidth + 1));
      b.MoveStr(1, text::CutChars(Name, static_cast<std::size_t>(nameRoom)), 0);
      if (!facts.empty()) b.MoveStr(std::max(1, Size.X - 1 - factsWidth), facts, 0);
    }
    WriteLine(0, y, Size.X, 1, b);
  }
}
