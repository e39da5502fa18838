/*
 * Builds the search dialog on the stack, runs it modally in owner and copies the typed text back
 * only after cmOK. On any other result the caller's text stays as it was.
 */
#include "viewers/search_dialog.h"

#include <memory>

#include "framework/button.h"
#include "framework/dialog.h"
#include "framework/input_line.h"
#include "framework/label.h"

namespace {
constexpr int kWidth = 44;
constexpr int kHeight = 8;
}  // namespace

bool AskSearchText(TGroup& owner, std::string& text) {
  TDialog dialog(TRect(0, 0, kWidth, kHeight), "Suchen");
  dialog.Options |= ofCentered;
  // The raw pointer stays usable after the move, for the label and both data transfers.
  auto* line = dialog.Insert(
      std::make_unique<TInputLine>(TRect(3, 3, kWidth - 3, 4), TInputLine::kMaxLenLimit));
  dialog.Insert(std::make_unique<TLabel>(TRect(2, 2, kWidth - 3, 3), "~S~uchtext :", line));
  dialog.Insert(std::make_unique<TButton>(TRect(8, 5, 20, 7), "~O~K", cmOK, bfDefault));
  dialog.Insert(std::make_unique<TButton>(TRect(24, 5, 36, 7), "~A~bbruch", cmCancel, bfNormal));
  dialog.SelectNext(false);
  line->SetData(text);
  if (owner.ExecView(&dialog) != cmOK) return false;
  line->GetData(text);
  return true;
}
