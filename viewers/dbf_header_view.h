#pragma once

#include <string>
#include <string_view>

#include "framework/view.h"

class TScrollBar;

// The row of column titles above a table view's list: drawn in the
// dialog's title colour and shifted left by the same horizontal bar as the
// list, so that every title stays above its column.
class TDbfHeaderView : public TView {
 public:
  TDbfHeaderView(const TRect& bounds, std::string_view line, const TScrollBar* hScrollBar);

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  const TPalette* GetPalette() const override;

  std::string Line;

 private:
  const TScrollBar* HScrollBar;
};
