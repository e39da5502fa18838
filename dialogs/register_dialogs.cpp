/*
 * Pairs each of the six dialog section specifications with the loader that reads it, in the table
 * the caller passes; a further kind of section needs its own line here.
 */
#include "dialogs/register_dialogs.h"

#include "dialogs/confirm_dialog.h"
#include "dialogs/dir_box.h"
#include "dialogs/file_box.h"
#include "dialogs/info_dialog.h"
#include "dialogs/input_box.h"
#include "dialogs/selection_dialog.h"
#include "script/loader.h"

void RegisterDialogReaders(TSectionTable& table) {
  table.Register(kSelectionSection, LoadSelection);
  table.Register(kInfoSection, LoadInfo);
  table.Register(kInputBoxSection, LoadInputBox);
  table.Register(kFileBoxSection, LoadFileBox);
  table.Register(kDirBoxSection, LoadDirBox);
  table.Register(kConfirmSection, LoadConfirm);
}
