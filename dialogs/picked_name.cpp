#include "dialogs/picked_name.h"

#include <string>

#include "framework/message_box.h"
#include "framework/static_text.h"
#include "framework/translated.h"
#include "platform/text.h"

bool StorePickedName(const TView& from, TVariables& vars, int varIndex, std::string_view name,
                     TVarKind kind) {
  if (!TVariables::InRange(varIndex)) return false;
  if (text::CharCount(name) > text::kMaxChars) {
    MessageBox(from,
               kCenterCode + std::string("Der gewählte Name ist länger als 255 Zeichen und "
                                         "wird nicht übernommen."),
               mfError | mfOKButton);
    return false;
  }
  // A name that holds a control character (a focused entry's, kept after a
  // cancel) is refused as the dialogs refuse it when it is confirmed.
  if (text::HoldsControl(name)) {
    MessageBox(from,
               kind == TVarKind::PathName ? Translated("Invalid directory.")
                                          : Translated("Invalid file name."),
               mfError | mfOKButton);
    return false;
  }
  vars.Set(varIndex, name, kind);
  return true;
}
