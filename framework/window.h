#pragma once

#include <string>
#include <string_view>

#include "framework/view.h"

class TScrollBar;
class TWindow;

// Window flags.
inline constexpr uint8_t wfMove = 0x01;
inline constexpr uint8_t wfGrow = 0x02;
inline constexpr uint8_t wfClose = 0x04;
inline constexpr uint8_t wfZoom = 0x08;
inline constexpr int wnNoNumber = 0;

enum class TWindowPalette { Blue, Cyan, Gray };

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

class TWindow : public TGroup {
 public:
  TWindow(const TRect& bounds, std::string_view title, int number);

  // The title, cut to at most maxSize characters.
  virtual std::string GetTitle(int maxSize) const;
  virtual void Close();
  virtual void Zoom();
  void HandleEvent(TEvent& event) override;
  void SetState(uint16_t aState, bool enable) override;
  void SizeLimits(TPoint& min, TPoint& max) override;
  const TPalette* GetPalette() const override;

  // A scroll bar on the frame's right (sbVertical) or bottom (sbHorizontal)
  // edge, inserted into the window.
  TScrollBar* StandardScrollBar(uint16_t options);
  // Moves (arrows, Ctrl-Left/Right by 8) and resizes (Shift+arrows) the
  // window by keyboard until Enter keeps or Esc undoes the change.
  void KeyboardMoveAndSize();

  uint8_t Flags = wfMove | wfGrow | wfClose | wfZoom;
  TRect ZoomRect;
  int Number = wnNoNumber;
  TWindowPalette Palette = TWindowPalette::Blue;
  TFrame* Frame = nullptr;
  std::string Title;  // at most 80 characters

 private:
  // Moves the window, keeping its size, so that it lies inside its owner
  // where it fits and covers the owner from edge to edge where it does not.
  void PullInsideOwner();
};

// A modal window in the dialog colours. Esc ends it with cmCancel, Enter
// presses the default button, and cmOK, cmCancel, cmYes, cmNo end it.
class TDialog : public TWindow {
 public:
  TDialog(const TRect& bounds, std::string_view title);
  void HandleEvent(TEvent& event) override;
  bool Valid(uint16_t command) override;
  const TPalette* GetPalette() const override;
};
