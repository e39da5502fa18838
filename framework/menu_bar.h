#pragma once

#include <cstdint>
#include <memory>

#include "framework/menu_view.h"

// The top row: the titles of the pull-downs. F10 (cmMenu), Alt + hot letter
// and a mouse press enter it; item key codes work as hot keys.
class TMenuBar : public TMenuView {
 public:
  TMenuBar(const TRect& bounds, std::unique_ptr<TMenu> menu);

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  TRect GetItemRect(int i) const override;
  int ItemAt(TPoint global) const override;
  // Runs the menu from the default title without opening it; returns the
  // chosen command or 0.
  uint16_t Execute() override;
  // Runs the menu from start (opened when open is set); returns the chosen
  // command or 0. An event that must be handled after the menu closes is
  // posted again.
  uint16_t Run(int start, bool open, bool byMouse);

 private:
  // Handles one event on the bar level; returns false when the menu ends
  // (with *result set).
  bool HandleBarEvent(const TEvent& event, bool& open, bool& byMouse, uint16_t& result);
  void StepTitle(bool forwards);

  std::unique_ptr<TMenu> OwnedMenu;
};
