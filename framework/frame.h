#pragma once

#include <cstdint>

#include "framework/view.h"

class TWindow;

// The frame of a window: border, title, close and zoom icons, resize corner.
class TFrame : public TView {
 public:
  explicit TFrame(const TRect& bounds);
  void Draw() override;
  void HandleEvent(TEvent& event) override;
  void SetState(uint16_t aState, bool enable) override;
  const TPalette* GetPalette() const override;

 private:
  TWindow* Window() const;
  void DrawTopLine(const TWindow* window, TAttrPair frame, uint8_t title);
  void DrawBottomLine(const TWindow* window, TAttrPair frame);
  // Waits for the release; true when it happened inside the icon at x.
  bool TrackIcon(TEvent& event, int x);
  void DragMove(TWindow& window, TEvent& event);
  void DragGrow(TWindow& window, TEvent& event);
};
