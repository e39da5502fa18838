#pragma once

#include "script/script_object.h"
#include "script/script_schema.h"

class TScriptReader;
class TLoadContext;

// Lets the user choose a directory in the framework's change-directory
// dialog and stores the directory made current in variable VarIndex (the
// unchanged current directory when the dialog is cancelled). Afterwards the
// process is back in the directory it was in before. Its own dialog is
// empty and hidden.
class TDirBox : public TScriptObject {
 public:
  TDirBox(TScriptHost& host, int varIndex);

  uint16_t Execute() override;

  int VarIndex;
};

// The keys of DIRBOX, as its reader takes them.
extern const TSectionSpec kDirBoxSection;
// The reader of DIRBOX sections: NR and VAR.
void LoadDirBox(TScriptReader& reader, TLoadContext& ctx);
