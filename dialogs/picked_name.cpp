#include "dialogs/picked_name.h"

#include <string>

#include "framework/message_box.h"
#include "framework/static_text.h"
#include "platform/text.h"

bool StorePickedName(TVariables& vars, int varIndex, std::string_view name, TVarKind kind) {
  if (!TVariables::InRange(varIndex)) return false;
  if (text::CharCount(name) > text::kMaxChars) {
    MessageBox(kCenterCode + std::string("Der gewählte Name ist länger als 255 Zeichen und "
                                         "wird nicht übernommen."),
               mfError | mfOKButton);
    return false;
  }
  vars.Set(varIndex, name, kind);
  return true;
}
