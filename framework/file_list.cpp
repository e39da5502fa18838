/*
 * Reads a directory into an ordered list and lets the user move through it by keys, mouse or typed
 * letters. ReadFileEntries filters and sorts the entries; NewList takes over such a result, and
 * Focused then indexes Items. SearchFor relies on the order files, directories, "..", with the
 * first two groups sorted by NameBefore, so a list given to NewList must have it. The owner is
 * told of entries by pointers into Items, which do not outlast the next NewList.
 */
#include "framework/file_list.h"

#include <algorithm>

#include "framework/group.h"
#include "framework/long_work.h"
#include "platform/text.h"
#include "platform/wildcard.h"

namespace {

// Bytes outside A to Z, including all non-ASCII ones, pass unchanged; being unsigned, the latter
// sort after ASCII.
unsigned char Folded(char c) {
  const auto b = static_cast<unsigned char>(c);
  return b >= 'A' && b <= 'Z' ? static_cast<unsigned char>(b + ('a' - 'A')) : b;
}

// <0, 0 or >0 as a is before, equal to or after b without regard to ASCII
// case, looking at no more than limit bytes.
int CompareFolded(std::string_view a, std::string_view b,
                  std::size_t limit = std::string_view::npos) {
  const std::size_t n = std::min({a.size(), b.size(), limit});
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned char x = Folded(a[i]);
    const unsigned char y = Folded(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  // The compared bytes are equal, so the lengths, cut to limit, decide. With limit 2, "Readme" and
  // "re" are equal; without it, "re" comes first.
  const std::size_t la = std::min(a.size(), limit);
  const std::size_t lb = std::min(b.size(), limit);
  return la == lb ? 0 : (la < lb ? -1 : 1);
}

constexpr std::string_view kParent = "..";

// Steps through whole characters from the front, so that Backspace removes a complete character
// and not just its last byte. An empty text gives 0.
std::size_t LastCharStart(std::string_view s) {
  std::size_t last = 0;
  for (std::size_t pos = 0; pos < s.size(); pos += text::CharBytes(s, pos)) last = pos;
  return last;
}

}  // namespace

bool NameBefore(const TDirEntry& a, const TDirEntry& b) {
  const int c = CompareFolded(a.Name, b.Name);
  // Names that differ only in case still need a fixed order: the byte comparison puts "Makefile"
  // before "makefile".
  return c != 0 ? c < 0 : a.Name < b.Name;
}

namespace {

TDirListing ReadListing(const std::string& directory, TLongWork* work) {
  if (work == nullptr) return ReadDirectory(directory);
  const TLongWorkScope scope(*work, directory);
  return ReadDirectory(directory, [work](std::size_t names) { return work->Poll(names, 0); });
}

}  // namespace

TFileEntries ReadFileEntries(const std::string& directory, std::string_view mask, TLongWork* work) {
  TDirListing listing = ReadListing(directory, work);
  TFileEntries out;
  out.Error = listing.Error;
  out.Cancelled = listing.Cancelled;
  // A mask such as ".*" also lists the directories whose names start with a dot. Apart from this,
  // the mask does not filter directories.
  const bool showDotDirs = !mask.empty() && mask.front() == '.';
  std::vector<TDirEntry> dirs;
  out.Items.reserve(listing.Entries.size() + 1);
  for (TDirEntry& e : listing.Entries) {
    if (e.Kind == TEntryKind::Directory) {
      if (showDotDirs || e.Name.front() != '.') dirs.push_back(std::move(e));
    } else if (MatchesMask(e.Name, mask)) {
      out.Items.push_back(std::move(e));
    }
  }
  std::sort(out.Items.begin(), out.Items.end(), NameBefore);
  std::sort(dirs.begin(), dirs.end(), NameBefore);
  std::move(dirs.begin(), dirs.end(), std::back_inserter(out.Items));
  if (directory != "/") out.Items.push_back({std::string(kParent), TEntryKind::Directory});
  return out;
}

TFileList::TFileList(const TRect& bounds, TScrollBar* scrollBar)
    : TListViewer(bounds, 2, nullptr, scrollBar) {
  SetRange(0);
}

std::string TFileList::GetText(int item, int maxChars) {
  if (item < 0 || item >= static_cast<int>(Items.size()) || maxChars <= 0) return {};
  const TDirEntry& e = Items[static_cast<std::size_t>(item)];
  std::string shown = e.Kind == TEntryKind::Directory ? e.Name + "/" : e.Name;
  return text::CutChars(shown, static_cast<std::size_t>(maxChars));
}

void TFileList::NewList(std::vector<TDirEntry> items) {
  Items = std::move(items);
  Search.clear();
  TopItem = 0;
  Focused = 0;
  SetRange(static_cast<int>(Items.size()));
  // FocusItem already tells the owner. An empty list has nothing to focus, so the owner is told
  // directly and gets nullptr in place of the previous entry.
  if (Range > 0)
    FocusItem(0);
  else
    TellFocused();
  DrawView();
}

const TDirEntry* TFileList::FocusedEntry() const {
  if (Focused < 0 || Focused >= static_cast<int>(Items.size())) return nullptr;
  return &Items[static_cast<std::size_t>(Focused)];
}

void TFileList::TellFocused() { Message(Owner, evBroadcast, cmFileFocused, FocusedEntry()); }

void TFileList::FocusItem(int item) {
  TListViewer::FocusItem(item);
  TellFocused();
}

void TFileList::SelectItem(int item) {
  if (item < 0 || item >= static_cast<int>(Items.size())) return;
  Message(Owner, evBroadcast, cmFileDoubleClicked, &Items[static_cast<std::size_t>(item)]);
}

void TFileList::SetState(uint16_t aState, bool enable) {
  TListViewer::SetState(aState, enable);
  // The line shows the focused entry as soon as the list takes the focus.
  if ((aState & sfFocused) != 0 && enable) TellFocused();
}

// The entries are sorted without regard to case within their group, so the
// matches of a prefix lie together: one binary search per group.
bool TFileList::SearchFor(const std::string& prefix) {
  const auto isFile = [](const TDirEntry& e) { return e.Kind != TEntryKind::Directory; };
  const auto groupEnd = std::partition_point(Items.begin(), Items.end(), isFile);
  // ".." closes the list outside the sorted order.
  auto dirsEnd = Items.end();
  if (dirsEnd != groupEnd && std::prev(dirsEnd)->Name == kParent) --dirsEnd;
  const auto before = [](const TDirEntry& e, const std::string& p) {
    // Only the first p.size() bytes count, so all names that start with the prefix compare as
    // equal and lower_bound stops at the first. Among "Makefile", "README" and "report", the
    // prefix "re" finds "README".
    return CompareFolded(e.Name, p, p.size()) < 0;
  };
  for (const auto& [from, to] :
       {std::pair{Items.begin(), groupEnd}, std::pair{groupEnd, dirsEnd}}) {
    const auto it = std::lower_bound(from, to, prefix, before);
    if (it != to && CompareFolded(it->Name, prefix, prefix.size()) == 0) {
      FocusItem(static_cast<int>(it - Items.begin()));
      return true;
    }
  }
  return false;
}

void TFileList::HandleEvent(TEvent& event) {
  if (event.What == evKeyDown && GetState(sfFocused)) {
    const TKeyEvent& key = event.KeyDown;
    // A space, or a key held with Alt or Ctrl, is not search text; it ends the search below and
    // goes on to the list viewer.
    const bool plainChar = !key.Text.empty() &&
                           (key.ControlKeyState & (kb::AltState | kb::CtrlState)) == 0 &&
                           key.CharCode() != ' ';
    if (plainChar) {
      const std::string attempt = Search + key.Text;
      // A letter that leads to no match is not kept, yet the key is used up, so the search stays
      // at the last match.
      if (SearchFor(attempt)) Search = attempt;
      ClearEvent(event);
      return;
    }
    if (key.KeyCode == kb::Back && !Search.empty()) {
      Search.erase(LastCharStart(Search));
      if (!Search.empty()) SearchFor(Search);
      ClearEvent(event);
      return;
    }
    Search.clear();
  } else if (event.What & evMouse) {
    Search.clear();
  }
  TListViewer::HandleEvent(event);
}
