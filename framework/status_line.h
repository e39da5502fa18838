#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/view.h"

// One key of the status line: "~F10~ Menü" with its key and command. An
// item with empty text is an invisible hot key.
struct TStatusItem {
  std::string Text;
  uint16_t KeyCode = kb::NoKey;
  uint16_t Command = 0;
};

// The items shown while the help context lies in Min..Max.
struct TStatusDef {
  uint16_t Min = 0;
  uint16_t Max = 0xFFFF;
  std::vector<TStatusItem> Items;
};

// The definitions in order; the first that covers a help context counts.
using TStatusDefs = std::vector<TStatusDef>;

// The bottom row: the keys of the current help context. It turns their key
// presses and clicks into commands.
class TStatusLine : public TView {
 public:
  TStatusLine(const TRect& bounds, TStatusDefs defs);

  void Draw() override;
  // A matching key or a click on an item becomes an evCommand in place.
  void HandleEvent(TEvent& event) override;
  const TPalette* GetPalette() const override;
  // Shows the items of the definition that covers helpCtx.
  void Update(uint16_t helpCtx);
  // The visible item under a screen position, or nullptr.
  const TStatusItem* ItemAt(TPoint global) const;

  TStatusDefs Defs;
  uint16_t HelpContext = hcNoContext;

 private:
  // The items shown now.
  const std::vector<TStatusItem>& Shown() const;
  void TrackMouse(TEvent& event);

  int ShownDef = -1;  // index into Defs, -1 for none
  const TStatusItem* Pressed = nullptr;
};
