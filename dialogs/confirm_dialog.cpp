/*
 * Asks a yes/no question in an information window and turns the answer into a result and, if
 * wanted, a script variable. The constructor adds its own two buttons to a window made without
 * one, Execute maps the command that closed the window, and LoadConfirm builds the object from its
 * section and stores it under its number.
 */
#include "dialogs/confirm_dialog.h"

#include <array>
#include <memory>

#include "dialogs/button_row.h"
#include "framework/button.h"
#include "script/loader.h"
#include "script/text_tools.h"

TConfirmDialog::TConfirmDialog(TScriptHost& host, const TRect& bounds, std::string_view title,
                               std::string_view message, int varIndex)
    : TInfoDialog(host, bounds, title, message, TNoButton{}), VarIndex_(varIndex) {
  const TButtonRow row = ButtonRow(bounds.Width(), bounds.Height());
  Insert(std::make_unique<TButton>(row.First, "~J~a", cmYes, bfDefault));
  Insert(std::make_unique<TButton>(row.Second, "~N~ein", cmNo, bfNormal));
  SelectNext(false);
}

uint16_t TConfirmDialog::Execute() {
  const bool yes = TInfoDialog::Execute() == cmYes;
  // Every result but cmYes is stored as "N", so a cancelled question also overwrites an earlier
  // answer. This happens before the caller sees the result.
  if (TVariables::InRange(VarIndex_)) Host.Vars().Set(VarIndex_, yes ? "J" : "N", TVarKind::Text);
  return yes ? cmOK : cmCancel;
}

namespace {

constexpr std::array kConfirmKeys{kSizeKey, kNrKey, kTitleKey, kMessageKey, kVarKey};

}  // namespace

const TSectionSpec kConfirmSection{"CONFIRM", kConfirmKeys};

// Without VAR the answer is kept nowhere (-1).
void LoadConfirm(TScriptReader& reader, TLoadContext& ctx) {
  TCommonKeys common(ctx);
  std::string message;
  int var = -1;
  ReadSectionLines(reader, kConfirmSection, [&](std::string_view key, std::string_view value) {
    if (common.Read(key, value)) return;
    if (key == kMessageKey.Name)
      message = Unquote(value);
    else if (key == kVarKey.Name)
      var = ParseNumber(value);
  });
  ctx.StoreObject(common.Nr, std::make_unique<TConfirmDialog>(ctx.Host(), common.Bounds,
                                                              common.Title, message, var));
}
