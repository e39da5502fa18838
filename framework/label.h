#pragma once

#include <string>
#include <string_view>

#include "framework/view.h"

// A caption for another view (its link): one leading blank, the ~hot~
// letter in the shortcut colour, highlighted while the link has the focus.
// A click, Alt+hot letter, or the plain hot letter (when the focused view
// leaves it alone) selects the link.
class TLabel : public TView {
 public:
  TLabel(const TRect& bounds, std::string_view text, TView* link);

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  const TPalette* GetPalette() const override;

  std::string Text;
  TView* Link;
  bool Light = false;

 private:
  void FocusLink(TEvent& event);
  bool IsHotKey(const TKeyEvent& key) const;
};
