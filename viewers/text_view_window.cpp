/*
 * Wraps a TTextViewer in a framed window; GetTitle asks the viewer for its status at each call, so
 * no copy of it is kept here.
 */
#include "viewers/text_view_window.h"

#include <algorithm>
#include <memory>

#include "framework/scroll_bar.h"
#include "platform/text.h"
#include "viewers/text_viewer.h"

TTextViewWindow::TTextViewWindow(const TRect& bounds, const std::string& fileName, int codePage,
                                 bool follow)
    : TDialog(bounds, fileName) {
  // A window's frame and flags, not a dialog's.
  Flags = wfMove | wfGrow | wfClose | wfZoom;
  GrowMode = gfGrowAll | gfGrowRel;
  Options |= ofTileable;
  TRect r = GetExtent();
  r.Grow(-1, -1);
  TScrollBar* h = StandardScrollBar(sbHorizontal | sbHandleKeyboard);
  TScrollBar* v = StandardScrollBar(sbVertical | sbHandleKeyboard);
  auto viewer = std::make_unique<TTextViewer>(r, h, v, fileName, codePage);
  // Read before the move below, which leaves the local pointer empty.
  FileOpened = viewer->FileOpened;
  Viewer = Insert(std::move(viewer));
  if (follow && FileOpened) Viewer->Follow(true);
}

std::string TTextViewWindow::GetTitle(int maxSize) const {
  const std::string status = Viewer != nullptr ? Viewer->StatusText() : std::string();
  if (status.empty()) return TDialog::GetTitle(maxSize);
  // The status stays whole; the name gives way to it.
  const auto statusChars = static_cast<int>(text::CharCount(status));
  // One more column goes to the space between: with maxSize 20 and the status "42 %", the name
  // gets 15.
  const std::string name = TDialog::GetTitle(maxSize - statusChars - 1);
  // A negative maxSize would turn into a huge size_t, hence the floor of 0.
  return name.empty() ? text::CutChars(status, static_cast<std::size_t>(std::max(0, maxSize)))
                      : name + " " + status;
}
