#pragma once

#include <string>
#include <string_view>

#include "dialogs/char_sets.h"
#include "dialogs/date_time_check.h"
#include "script/script_object.h"
#include "script/script_schema.h"
#include "script/variables.h"

class TCheckedInputLine;
class TScriptReader;
class TLoadContext;

// What a TYPE word of an input box stands for: the characters the line
// accepts, whether it holds a date or a time, and how the variable's value
// is inserted into commands.
struct TFieldType {
  const TCharSet* Chars;
  TFieldKind Kind;
  TVarKind VarKind;
  // Every printable character is typed too, beyond the set's ASCII.
  bool AnyText = false;
};
// STRING, TIME, DATE, PATH, FILE, FILEMASK, TEXT; any other word counts as STRING.
TFieldType FieldTypeOf(std::string_view type);

// A one-field form: a prompt, one checked input line and "~O~K" /
// "~A~bbruch". A valid value confirmed with OK is stored in variable
// VarIndex. The line keeps its content between executions.
class TInputBoxDialog : public TScriptObject {
 public:
  TInputBoxDialog(TScriptHost& host, const TRect& bounds, std::string_view title,
                  std::string_view label, int len, std::string_view type, int varIndex);

  uint16_t Execute() override;

  TCheckedInputLine* Line = nullptr;
  // A number outside 0 to 100 names no variable: the form still works,
  // and storing the value does nothing.
  int VarIndex;
  TVarKind VarKind;

 private:
  void StoreValue();
};

// The keys of INPUTBOX, as its reader takes them.
extern const TSectionSpec kInputBoxSection;
// The reader of INPUTBOX sections: SIZE, NR, TYPE, LEN, TITEL, VAR, INPUT.
void LoadInputBox(TScriptReader& reader, TLoadContext& ctx);
