/*
 * Draws a three-column icon tied to an input line and brings earlier entries back into that line.
 * A broadcast copies the line's text into the history store; a click or Down runs a modal window
 * over the stored list. Both paths reach the store through the canvas and do nothing without one.
 */
#include "framework/history.h"

#include <memory>

#include "framework/history_store.h"
#include "framework/history_window.h"
#include "framework/input_line.h"

namespace {
// Icon: arrow, sides.
const TPalette cpHistory = {22, 23};
constexpr uint8_t kArrowColor = 1;
constexpr uint8_t kSidesColor = 2;
// Rows of entries the dropped-down window shows at most.
constexpr int kWindowRows = 7;
}  // namespace

THistory::THistory(const TRect& bounds, TInputLine* link, uint8_t historyId)
    : TView(bounds), Link(link), HistoryId(historyId) {
  // Down is typed while the line has the focus, not the icon; the line leaves that key uncleared,
  // and this option lets it arrive here afterwards.
  Options |= ofPostProcess;
  EventMask |= evBroadcast;
}

const TPalette* THistory::GetPalette() const { return &cpHistory; }

void THistory::Draw() {
  TDrawBuffer b;
  b.MoveChar(0, U'▐', MapColor(kSidesColor), 1);
  b.MoveChar(1, U'↓', MapColor(kArrowColor), 1);
  b.MoveChar(2, U'▌', MapColor(kSidesColor), 1);
  WriteLine(0, 0, Size.X, Size.Y, b);
}

void THistory::RecordHistory() {
  TCanvas* canvas = Canvas();
  THistoryStore* store = canvas != nullptr ? canvas->History() : nullptr;
  if (store == nullptr || Link == nullptr) return;
  std::string value;
  Link->GetData(value);
  store->Add(HistoryId, value);
}

// The window covers the line and the icon, one column wider on each side,
// from the row above the line down, inside the owner.
void THistory::ShowHistory() {
  TCanvas* canvas = Canvas();
  THistoryStore* store = canvas != nullptr ? canvas->History() : nullptr;
  if (store == nullptr || Owner == nullptr || Link == nullptr) return;
  Link->Select();
  // A line at column 10 with a 3-column icon at 30 gives columns 9 up to, not including, 34.
  TRect r(Link->Origin.X - 1, Link->Origin.Y - 1, Origin.X + Size.X + 1,
          Link->Origin.Y + Link->Size.Y + kWindowRows + 1);
  r.Intersect(Owner->GetExtent());
  // The window's list lies one cell inside each edge, so anything below 3 by 3 would leave it no
  // cell.
  if (r.Width() < 3 || r.Height() < 3) return;
  // The window is held here, not by the owner, so its selection can still be read after the modal
  // run.
  auto window = std::make_unique<THistoryWindow>(r, store->Entries(HistoryId));
  if (Owner->ExecView(window.get()) == cmOK) {
    const std::string chosen = window->GetSelection();
    if (!chosen.empty()) {
      Link->SetData(chosen);
      Link->DrawView();
    }
  }
}

void THistory::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  const bool click = event.What == evMouseDown;
  const bool downInLine = event.What == evKeyDown && event.KeyDown.KeyCode == kb::Down &&
                          Link != nullptr && Link->GetState(sfFocused);
  if (click || downInLine) {
    ClearEvent(event);
    ShowHistory();
  } else if (event.What == evBroadcast && event.Message.Command == cmRecordHistory) {
    RecordHistory();
  }
}
