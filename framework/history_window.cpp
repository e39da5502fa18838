/*
 * Runs the modal pick list of an input line's earlier entries. The window builds a scroll bar and
 * a viewer that owns the strings; the viewer ends the modal run with cmOK, the window with
 * cmCancel. After that run the caller asks the window for the selection, which it reads from the
 * viewer's focused index.
 */
#include "framework/history_window.h"

#include <memory>

#include "framework/scroll_bar.h"
#include "platform/text.h"

namespace {
// A history window takes the input line's colours: white on blue with the
// focused entry in the selection colour.
const TPalette cpHistoryWindow = {19, 19, 21, 24, 25, 19, 20, 0};
// Viewer: active, inactive, focused, selected, divider.
const TPalette cpHistoryViewer = {6, 6, 7, 6, 6};
}  // namespace

THistoryViewer::THistoryViewer(const TRect& bounds, TScrollBar* vScrollBar,
                               std::vector<std::string> entries)
    : TListViewer(bounds, 1, nullptr, vScrollBar), Items(std::move(entries)) {
  SetRange(static_cast<int>(Items.size()));
  if (Range > 0) FocusItem(0);
}

std::string THistoryViewer::GetText(int item, int maxChars) {
  if (item < 0 || item >= static_cast<int>(Items.size()) || maxChars <= 0) return {};
  return text::CutChars(Items[static_cast<std::size_t>(item)], static_cast<std::size_t>(maxChars));
}

void THistoryViewer::HandleEvent(TEvent& event) {
  // Read before the base handler runs, since that may clear the event; the run ends only
  // afterwards, so the base can first move the focus to the clicked entry.
  const bool doubleClick = event.What == evMouseDown && event.Mouse.DoubleClick;
  if (event.What == evKeyDown && event.KeyDown.KeyCode == kb::Enter) {
    ClearEvent(event);
    EndModal(cmOK);
    return;
  }
  TListViewer::HandleEvent(event);
  if (doubleClick) EndModal(cmOK);
}

const TPalette* THistoryViewer::GetPalette() const { return &cpHistoryViewer; }

THistoryWindow::THistoryWindow(const TRect& bounds, std::vector<std::string> entries)
    : TWindow(bounds, "", wnNoNumber) {
  Flags = wfClose;
  State &= ~sfShadow;
  TScrollBar* bar = StandardScrollBar(sbVertical);
  TRect r = GetExtent();
  r.Grow(-1, -1);
  Viewer = Insert(std::make_unique<THistoryViewer>(r, bar, std::move(entries)));
  Viewer->Select();
}

void THistoryWindow::HandleEvent(TEvent& event) {
  // Checked before the base class passes events on, so a click outside never reaches the list.
  if (event.What == evMouseDown && !ContainsMouse(event)) {
    ClearEvent(event);
    EndModal(cmCancel);
    return;
  }
  if (event.What == evKeyDown && event.KeyDown.KeyCode == kb::Esc) {
    ClearEvent(event);
    EndModal(cmCancel);
    return;
  }
  TWindow::HandleEvent(event);
}

const TPalette* THistoryWindow::GetPalette() const { return &cpHistoryWindow; }

std::string THistoryWindow::GetSelection() const {
  const std::vector<std::string>& entries = Viewer->Entries();
  // An empty list has Range 0, and Focused then names no entry.
  if (Viewer->Range <= 0 || Viewer->Focused >= static_cast<int>(entries.size())) return {};
  return entries[static_cast<std::size_t>(Viewer->Focused)];
}
