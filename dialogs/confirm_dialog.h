#pragma once

#include <string_view>

#include "dialogs/info_dialog.h"

// A question: an information window whose text is answered with the
// buttons "~J~a" (the default) and "~N~ein". "Ja" goes on; "Nein", Esc and
// the close icon cancel. The answer goes into a variable as "J" or "N"
// where the script names one.
class TConfirmDialog : public TInfoDialog {
 public:
  // varIndex: the variable for the answer, -1 for none.
  TConfirmDialog(TScriptHost& host, const TRect& bounds, std::string_view title,
                 std::string_view message, int varIndex);

  // cmOK after "Ja", cmCancel otherwise.
  uint16_t Execute() override;
  // Every answer but "Ja" is a cancel.
  TOutcome Outcome(uint16_t result) const override { return TScriptObject::Outcome(result); }

  int VarIndex() const { return VarIndex_; }

 private:
  int VarIndex_;
};

// The keys of CONFIRM, as its reader takes them.
extern const TSectionSpec kConfirmSection;
// The reader of CONFIRM sections: SIZE, NR, TITEL, MSG and VAR.
void LoadConfirm(TScriptReader& reader, TLoadContext& ctx);
