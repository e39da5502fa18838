#pragma once

#include <cstdint>
#include <string_view>

#include "framework/window.h"

// A modal window in the dialog colours. Esc ends it with cmCancel, Enter
// presses the default button, and cmOK, cmCancel, cmYes, cmNo end it.
class TDialog : public TWindow {
 public:
  TDialog(const TRect& bounds, std::string_view title);
  void HandleEvent(TEvent& event) override;
  bool Valid(uint16_t command) override;
  const TPalette* GetPalette() const override;
};
