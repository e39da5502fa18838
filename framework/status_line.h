#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/view.h"

// One key of the status line: "~F10~ Menü" with its key and command. An
// item with empty text is an invisible hot key.
struct TStatusItem {
  TStatusItem() = default;
  TStatusItem(const TStatusItem&) = delete;
  TStatusItem& operator=(const TStatusItem&) = delete;
  ~TStatusItem();

  std::string Text;
  uint16_t KeyCode = kb::NoKey;
  uint16_t Command = 0;
  std::unique_ptr<TStatusItem> Next;
};

// The items shown while the help context lies in Min..Max.
struct TStatusDef {
  TStatusDef() = default;
  TStatusDef(const TStatusDef&) = delete;
  TStatusDef& operator=(const TStatusDef&) = delete;
  ~TStatusDef();

  uint16_t Min = 0;
  uint16_t Max = 0xFFFF;
  std::unique_ptr<TStatusItem> Items;
  std::unique_ptr<TStatusDef> Next;
};

std::unique_ptr<TStatusDef> NewStatusDef(uint16_t min, uint16_t max,
                                         std::unique_ptr<TStatusItem> items,
                                         std::unique_ptr<TStatusDef> next = {});
std::unique_ptr<TStatusItem> NewStatusKey(std::string text, uint16_t keyCode, uint16_t command,
                                          std::unique_ptr<TStatusItem> next = {});

// The bottom row: the keys of the current help context. It turns their key
// presses and clicks into commands.
class TStatusLine : public TView {
 public:
  TStatusLine(const TRect& bounds, std::unique_ptr<TStatusDef> defs);

  void Draw() override;
  // A matching key or a click on an item becomes an evCommand in place.
  void HandleEvent(TEvent& event) override;
  const TPalette* GetPalette() const override;
  // Shows the items of the definition that covers helpCtx.
  void Update(uint16_t helpCtx);
  // The visible item under a screen position, or nullptr.
  const TStatusItem* ItemAt(TPoint global) const;

  std::unique_ptr<TStatusDef> Defs;
  const TStatusItem* Items = nullptr;  // the items shown now
  uint16_t HelpContext = hcNoContext;

 private:
  void TrackMouse(TEvent& event);

  const TStatusItem* Pressed = nullptr;
};
