#include "dialogs/register_dialogs.h"

#include "dialogs/dir_box.h"
#include "dialogs/file_box.h"
#include "dialogs/info_dialog.h"
#include "dialogs/input_box.h"
#include "dialogs/selection_dialog.h"
#include "script/loader.h"

void RegisterDialogReaders(TSectionTable& table) {
  table.Register("SELECTION", LoadSelection);
  table.Register("INFO", LoadInfo);
  table.Register("INPUTBOX", LoadInputBox);
  table.Register("FILEBOX", LoadFileBox);
  table.Register("DIRBOX", LoadDirBox);
}
