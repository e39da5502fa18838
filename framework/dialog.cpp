/*
 * Adds dialog behaviour to a window: Esc and Enter become a posted cmCancel and a cmDefault
 * broadcast, and the closing commands end the modal run. The window handles each event first, so a
 * view that consumes Enter keeps it from the default button.
 */
#include "framework/dialog.h"

#include "framework/palette.h"

TDialog::TDialog(const TRect& bounds, std::string_view title) : TWindow(bounds, title, wnNoNumber) {
  Palette = TWindowPalette::Gray;
  GrowMode = 0;
  Flags = wfMove | wfClose;
}

void TDialog::HandleEvent(TEvent& event) {
  TWindow::HandleEvent(event);
  switch (event.What) {
    case evKeyDown:
      if (event.KeyDown.KeyCode == kb::Esc) {
        ClearEvent(event);
        PutEvent(TEvent::Command(cmCancel));
      } else if (event.KeyDown.KeyCode == kb::Enter) {
        ClearEvent(event);
        PutEvent(TEvent::Broadcast(cmDefault));
      }
      break;
    case evCommand: {
      const uint16_t cmd = event.Message.Command;
      const bool ends = cmd == cmOK || cmd == cmCancel || cmd == cmYes || cmd == cmNo;
      // When the dialog is not modal, the command stays uncleared for other handlers.
      if (ends && GetState(sfModal)) {
        ClearEvent(event);
        EndModal(cmd);
      }
      break;
    }
    default:
      break;
  }
}

bool TDialog::Valid(uint16_t command) {
  // Cancelling skips the subviews' checks, so invalid input cannot hold the dialog open.
  if (command == cmCancel) return true;
  return TGroup::Valid(command);
}

const TPalette* TDialog::GetPalette() const { return &cpDialog; }
