#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/view.h"

// Button flags.
inline constexpr uint8_t bfNormal = 0x00;
inline constexpr uint8_t bfDefault = 0x01;
inline constexpr uint8_t bfLeftJust = 0x02;
inline constexpr uint8_t bfBroadcast = 0x04;

// A titled button with a shadow that posts its command when pressed: by a
// click, by Space while focused, by its hot letter (Alt+letter anywhere in
// the owner, the plain letter when no focused view took it) and by Enter
// while it is the default button. A focused normal button is the default
// one while it has the focus.
class TButton : public TView {
 public:
  TButton(const TRect& bounds, std::string_view title, uint16_t command, uint8_t flags);

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  void SetState(uint16_t aState, bool enable) override;
  const TPalette* GetPalette() const override;
  // On the title's first character.
  bool CursorPlace(TPoint& at) const override;
  // Posts Command (or broadcasts it to the owner with bfBroadcast).
  virtual void Press();

  std::string Title;
  uint16_t Command;
  uint8_t Flags;
  // Enter presses this button.
  bool AmDefault;

 private:
  TAttrPair FaceColors() const;
  int TitleRow() const;
  int TitleColumn() const;
  void DrawFaceRow(int y, bool withTitle, TAttrPair colors, uint8_t shadow);
  void TrackMouse(TEvent& event);
  bool IsHotKey(const TKeyEvent& key) const;
  void HandleBroadcast(TEvent& event);
  void FollowFocus(const TView* focused);
  void UpdateDisabled();

  // Drawn pressed while the mouse holds it.
  bool Down = false;
};
