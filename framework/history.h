#pragma once

#include <cstdint>

#include "framework/view.h"

class TInputLine;

// Asks every history view of a dialog to record its line's text.
inline constexpr uint16_t cmRecordHistory = 60;

// The ▐↓▌ icon beside an input line. A click on it, or Down in the line,
// drops down the line's earlier entries (history list HistoryId of the
// program's store); the chosen one replaces the line's text. The line's
// text is recorded when the owner broadcasts cmRecordHistory.
class THistory : public TView {
 public:
  THistory(const TRect& bounds, TInputLine* link, uint8_t historyId);

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  const TPalette* GetPalette() const override;

  // Adds the line's text to the store, when the tree keeps one.
  void RecordHistory();

  TInputLine* Link;
  uint8_t HistoryId;

 private:
  void ShowHistory();
};
