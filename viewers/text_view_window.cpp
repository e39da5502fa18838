#include "viewers/text_view_window.h"

#include <memory>

#include "framework/scroll_bar.h"
#include "viewers/text_viewer.h"

TTextViewWindow::TTextViewWindow(const TRect& bounds, const std::string& fileName, int codePage)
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
  FileOpened = viewer->FileOpened;
  Viewer = Insert(std::move(viewer));
}
