#include "framework/file_info_pane.h"

#include <algorithm>
#include <cstdio>

#include "framework/palette.h"
#include "platform/clock.h"
#include "platform/path.h"
#include "platform/text.h"

namespace {
constexpr uint8_t kPaneColor = 1;
// Cells kept for the facts behind the name: size or "Directory", date, time.
constexpr int kFactsWidth = 29;
}  // namespace

std::string DescribeEntry(bool isDirectory, const TFileFacts& facts) {
  if (!facts.Exists) return {};
  const TDate d = DateOf(facts.Modified);
  const TTime t = TimeOf(facts.Modified);
  char buffer[64];
  if (isDirectory)
    std::snprintf(buffer, sizeof buffer, "%10s  %02d.%02d.%04d  %02d:%02d", "Directory", d.Day,
                  d.Month, d.Year, t.Hour, t.Minute);
  else
    std::snprintf(buffer, sizeof buffer, "%10llu  %02d.%02d.%04d  %02d:%02d",
                  static_cast<unsigned long long>(facts.Size), d.Day, d.Month, d.Year, t.Hour,
                  t.Minute);
  return buffer;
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
      const auto room = static_cast<std::size_t>(std::max(0, Size.X - 2));
      const std::string shown =
          chars <= room
              ? DirectoryAndMask
              : std::string(std::string_view(DirectoryAndMask)
                                .substr(text::ByteOffset(DirectoryAndMask, chars - room)));
      b.MoveStr(1, shown, 0);
    } else if (y == 1 && !Name.empty()) {
      const std::string facts = DescribeEntry(IsDirectory, Facts);
      const int nameRoom = std::max(0, Size.X - 2 - (facts.empty() ? 0 : kFactsWidth + 1));
      b.MoveStr(1, text::CutChars(Name, static_cast<std::size_t>(nameRoom)), 0);
      if (!facts.empty()) b.MoveStr(std::max(1, Size.X - 1 - kFactsWidth), facts, 0);
    }
    WriteLine(0, y, Size.X, 1, b);
  }
}
