#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "framework/frame.h"
#include "framework/group.h"

class TScrollBar;

// Window flags.
inline constexpr uint8_t wfMove = 0x01;
inline constexpr uint8_t wfGrow = 0x02;
inline constexpr uint8_t wfClose = 0x04;
inline constexpr uint8_t wfZoom = 0x08;
inline constexpr int wnNoNumber = 0;
// A window keeps at most this many characters of its title.
inline constexpr std::size_t kMaxTitleChars = 80;

enum class TWindowPalette { Blue, Cyan, Gray };

// A framed group with a title and an optional number that the user can
// move, resize, zoom and close.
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
  std::string Title;  // at most kMaxTitleChars characters

 private:
  // Moves the window, keeping its size, so that it lies inside its owner
  // where it fits and covers the owner from edge to edge where it does not.
  void PullInsideOwner();
};

// Shifts r back inside an owner of the given size on the sides that the drag
// mode limits; the top and left limits win over the bottom and right ones.
void KeepInsideOwner(TRect& r, TPoint ownerSize, uint8_t dragMode);
