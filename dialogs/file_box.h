#pragma once

#include <string>
#include <string_view>

#include "script/script_object.h"
#include "script/script_schema.h"

class TScriptReader;
class TLoadContext;

// Lets the user pick a file name in the framework's file dialog and stores
// its full path in variable VarIndex, also when the dialog is cancelled
// (then the name the dialog held: the mask, or the file last focused). Its
// own dialog is empty and hidden; the process's directory never changes.
class TFileBox : public TScriptObject {
 public:
  TFileBox(TScriptHost& host, std::string_view title, std::string_view mask, int varIndex);

  uint16_t Execute() override;

  // The name or wildcard the dialog starts with, perhaps with a directory.
  std::string Mask;
  std::string DialogTitle;
  int VarIndex;
};

// The keys of FILEBOX, as its reader takes them.
extern const TSectionSpec kFileBoxSection;
// The reader of FILEBOX sections: NR, FILE, TITEL and VAR.
void LoadFileBox(TScriptReader& reader, TLoadContext& ctx);
