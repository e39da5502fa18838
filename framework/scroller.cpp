#include "framework/scroller.h"

#include <algorithm>

#include "framework/palette.h"
#include "framework/scroll_bar.h"

TScroller::TScroller(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar)
    : TView(bounds), HScrollBar(hScrollBar), VScrollBar(vScrollBar) {
  Options |= ofSelectable;
  EventMask |= evBroadcast | evMouseWheel;
}

const TPalette* TScroller::GetPalette() const { return &cpScroller; }

void TScroller::ScrollDraw() {
  const TPoint d{HScrollBar != nullptr ? HScrollBar->Value : Delta.X,
                 VScrollBar != nullptr ? VScrollBar->Value : Delta.Y};
  if (d == Delta) return;
  Delta = d;
  DrawView();
}

void TScroller::ScrollTo(int x, int y) {
  if (HScrollBar != nullptr)
    HScrollBar->SetValue(x);
  else
    Delta.X = x;
  if (VScrollBar != nullptr)
    VScrollBar->SetValue(y);
  else
    Delta.Y = y;
  ScrollDraw();
  DrawView();
}

void TScroller::SetLimit(int x, int y) {
  Limit = TPoint{x, y};
  if (HScrollBar != nullptr)
    HScrollBar->SetParams(Delta.X, 0, std::max(0, x - Size.X), std::max(1, Size.X - 1), 1);
  if (VScrollBar != nullptr)
    VScrollBar->SetParams(Delta.Y, 0, std::max(0, y - Size.Y), std::max(1, Size.Y - 1), 1);
  ScrollDraw();
}

void TScroller::ChangeBounds(const TRect& bounds) {
  TView::ChangeBounds(bounds);
  SetLimit(Limit.X, Limit.Y);
}

void TScroller::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (event.What == evBroadcast && event.Message.Command == cmScrollBarChanged &&
      event.Message.Info.View() != nullptr &&
      (event.Message.Info.View() == HScrollBar || event.Message.Info.View() == VScrollBar)) {
    ScrollDraw();
  } else if (event.What == evMouseWheel && VScrollBar != nullptr) {
    VScrollBar->SetValue(VScrollBar->Value + event.Mouse.Wheel * VScrollBar->ArStep);
    ClearEvent(event);
  }
}
