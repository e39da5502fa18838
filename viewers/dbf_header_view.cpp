#include "viewers/dbf_header_view.h"

#include <algorithm>

#include "framework/scroll_bar.h"
#include "platform/text.h"

namespace {

// Index 2 of a dialog's palette: the colour of its active title.
const TPalette cpDbfHeader = {2};

}  // namespace

TDbfHeaderView::TDbfHeaderView(const TRect& bounds, std::string_view line,
                               const TScrollBar* hScrollBar)
    : TView(bounds), Line(line), HScrollBar(hScrollBar) {
  EventMask |= evBroadcast;
}

const TPalette* TDbfHeaderView::GetPalette() const { return &cpDbfHeader; }

// Laid out as a list row: one blank, then the line from the bar's value on.
void TDbfHeaderView::Draw() {
  const uint8_t color = MapColor(1);
  TDrawBuffer b;
  b.MoveChar(0, U' ', color, Size.X);
  const int shift = HScrollBar != nullptr ? std::max(0, HScrollBar->Value) : 0;
  const int room = Size.X - 1;
  if (room > 0) {
    const std::size_t from = text::ByteOffset(Line, static_cast<std::size_t>(shift));
    b.MoveStr(1,
              text::CutChars(std::string_view(Line).substr(from), static_cast<std::size_t>(room)),
              color);
  }
  WriteLine(0, 0, Size.X, 1, b);
}

void TDbfHeaderView::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (event.What == evBroadcast && event.Message.Command == cmScrollBarChanged &&
      event.Message.Info.View() == HScrollBar)
    DrawView();
}
