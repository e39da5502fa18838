#pragma once

#include "framework/view.h"

class TScrollBar;

// A view onto a larger virtual area: Delta is the position of the view's
// top-left cell within it, Limit the area's extent. Delta follows the
// scroll bars' values.
class TScroller : public TView {
 public:
  TScroller(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar);

  void HandleEvent(TEvent& event) override;
  void ChangeBounds(const TRect& bounds) override;
  const TPalette* GetPalette() const override;

  // Takes Delta from the bars' values and redraws when it changed.
  virtual void ScrollDraw();
  void ScrollTo(int x, int y);
  // Stores the extent and gives both bars ranges for it and the view's size.
  void SetLimit(int x, int y);

  TScrollBar* HScrollBar;
  TScrollBar* VScrollBar;
  TPoint Delta;
  TPoint Limit;
};
