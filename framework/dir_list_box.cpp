/*
 * Builds the rows of a directory tree and shows them in a list. NewDirectory swaps in the rows
 * from BuildDirTree and then moves the focus, which broadcasts the focused path to the owner. Rows
 * and the list's range must agree, since drawing and focus both index into Rows.
 */
#include "framework/dir_list_box.h"

#include <algorithm>

#include "framework/file_list.h"
#include "framework/group.h"
#include "platform/directory.h"
#include "platform/path.h"
#include "platform/text.h"

namespace {

// Expects an absolute path and skips empty parts: "/usr//lib" gives "usr" and "lib", and "/" gives
// nothing.
std::vector<std::string> PartsOf(const std::string& path) {
  std::vector<std::string> parts;
  std::size_t pos = 1;
  while (pos < path.size()) {
    std::size_t end = path.find('/', pos);
    if (end == std::string::npos) end = path.size();
    if (end > pos) parts.push_back(path.substr(pos, end - pos));
    pos = end + 1;
  }
  return parts;
}

std::vector<TDirEntry> Subdirectories(const std::string& directory, int& error) {
  TDirListing listing = ReadDirectory(directory);
  // An error does not discard the entries that were read; the caller gets both.
  error = listing.Error;
  std::vector<TDirEntry> dirs;
  for (TDirEntry& e : listing.Entries)
    if (e.Kind == TEntryKind::Directory && e.Name.front() != '.') dirs.push_back(std::move(e));
  std::sort(dirs.begin(), dirs.end(), NameBefore);
  return dirs;
}

}  // namespace

TDirTree BuildDirTree(const std::string& directory) {
  TDirTree tree;
  const std::string dir = NormalizePath("/", directory);
  const std::vector<TDirEntry> children = Subdirectories(dir, tree.Error);
  tree.Rows.push_back({"/", "/"});
  const std::vector<std::string> parts = PartsOf(dir);
  std::string path;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    path += "/" + parts[i];
    const bool last = i + 1 == parts.size();
    const std::string branch = last && children.empty() ? "└──" : "└─┬";
    // Two spaces per level put each corner under the tee of the row above. For /usr/lib with
    // subdirectories, "usr" has indent 0, "lib" indent 2 and the subdirectories indent 4.
    tree.Rows.push_back({std::string(2 * i, ' ') + branch + parts[i], path});
  }
  // Taken before the subdirectories are added, while the last row is still the directory itself;
  // for "/" that is row 0.
  tree.Focus = static_cast<int>(tree.Rows.size()) - 1;
  const std::string indent(2 * parts.size(), ' ');
  for (std::size_t i = 0; i < children.size(); ++i) {
    const std::string branch = i + 1 == children.size() ? "└──" : "├──";
    tree.Rows.push_back({indent + branch + children[i].Name, JoinPath(dir, children[i].Name)});
  }
  return tree;
}

TDirListBox::TDirListBox(const TRect& bounds, TScrollBar* vScrollBar)
    : TListViewer(bounds, 1, nullptr, vScrollBar) {
  SetRange(0);
}

std::string TDirListBox::GetText(int item, int maxChars) {
  if (item < 0 || item >= static_cast<int>(Rows.size()) || maxChars <= 0) return {};
  return text::CutChars(Rows[static_cast<std::size_t>(item)].Text,
                        static_cast<std::size_t>(maxChars));
}

int TDirListBox::NewDirectory(const std::string& directory) {
  TDirTree tree = BuildDirTree(directory);
  // The rows are replaced before the range and the focus are set, because FocusItem reads the new
  // row's path at once.
  Rows = std::move(tree.Rows);
  TopItem = 0;
  SetRange(static_cast<int>(Rows.size()));
  FocusItem(tree.Focus);
  DrawView();
  return tree.Error;
}

std::string TDirListBox::FocusedPath() const {
  if (Focused < 0 || Focused >= static_cast<int>(Rows.size())) return {};
  return Rows[static_cast<std::size_t>(Focused)].Path;
}

void TDirListBox::TellFocused() {
  if (Focused < 0 || Focused >= static_cast<int>(Rows.size())) return;
  // The message points into Rows, so a receiver must copy the path before the tree is rebuilt.
  Message(Owner, evBroadcast, cmDirFocused, &Rows[static_cast<std::size_t>(Focused)].Path);
}

void TDirListBox::FocusItem(int item) {
  TListViewer::FocusItem(item);
  TellFocused();
}

void TDirListBox::SetState(uint16_t aState, bool enable) {
  TListViewer::SetState(aState, enable);
  // Gaining the focus repeats the broadcast, so the owner learns the current path even though the
  // focus row did not move.
  if ((aState & sfFocused) != 0 && enable) TellFocused();
}

void TDirListBox::HandleEvent(TEvent& event) {
  // Enter is taken before the base class sees it and cleared, or the dialog would turn it into
  // cmDefault and press the default button. With an empty tree it passes on.
  if (event.What == evKeyDown && event.KeyDown.KeyCode == kb::Enter && Range > 0) {
    ClearEvent(event);
    SelectItem(Focused);
    return;
  }
  TListViewer::HandleEvent(event);
}
