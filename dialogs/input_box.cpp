#include "dialogs/input_box.h"

#include <array>
#include <memory>

#include "dialogs/button_row.h"
#include "dialogs/checked_input_line.h"
#include "framework/button.h"
#include "framework/label.h"
#include "script/loader.h"
#include "script/text_tools.h"

namespace {

struct TNamedFieldType {
  std::string_view Name;
  TFieldType Type;
};

TFieldType StringType() { return {&AsciiChars(), TFieldKind::String, TVarKind::Text}; }

}  // namespace

TFieldType FieldTypeOf(std::string_view type) {
  const std::array<TNamedFieldType, 6> types{{
      {"STRING", StringType()},
      {"TIME", {&TimeChars(), TFieldKind::Time, TVarKind::Text}},
      {"DATE", {&DateChars(), TFieldKind::Date, TVarKind::Text}},
      {"PATH", {&PathChars(), TFieldKind::String, TVarKind::PathName}},
      {"FILE", {&FileNameChars(), TFieldKind::String, TVarKind::FileName}},
      {"FILEMASK", {&FileMaskChars(), TFieldKind::String, TVarKind::FileMask}},
  }};
  for (const TNamedFieldType& t : types)
    if (t.Name == type) return t.Type;
  return StringType();
}

TInputBoxDialog::TInputBoxDialog(TScriptHost& host, const TRect& bounds, std::string_view title,
                                 std::string_view label, int len, std::string_view type,
                                 int varIndex)
    : TScriptObject(host, bounds, title), VarIndex(varIndex) {
  const int w = bounds.Width();
  const int h = bounds.Height();
  const TFieldType field = FieldTypeOf(type);
  VarKind = field.VarKind;

  // One row, four columns in from the sides, on row 3; the prompt above it.
  TRect r(0, 0, w, h);
  r.Grow(-4, -1);
  r.A.Y += 2;
  r.B.Y = r.A.Y + 1;
  Line = Insert(std::make_unique<TCheckedInputLine>(r, len, *field.Chars, field.Kind));
  r.Move(0, -1);
  Insert(std::make_unique<TLabel>(r, label, Line));

  const TButtonRow row = ButtonRow(w, h);
  Insert(std::make_unique<TButton>(row.First, "~O~K", cmOK, bfDefault));
  Insert(std::make_unique<TButton>(row.Second, "~A~bbruch", cmCancel, bfNormal));
  SelectNext(false);
}

// OK stores only content that passes the check; after an error the form
// runs again as the user left it. Cancelling stores nothing (the check
// still normalises the line's text).
uint16_t TInputBoxDialog::Execute() {
  uint16_t result = TScriptObject::Execute();
  while (result == cmOK) {
    if (Line->CheckContent()) {
      StoreValue();
      return result;
    }
    Line->ReportError();
    result = TScriptObject::Execute();
    if (result != cmOK) Line->CheckContent();
  }
  return result;
}

void TInputBoxDialog::StoreValue() {
  std::string value;
  Line->GetData(value);
  Host.Vars().Set(VarIndex, value, VarKind);
}

// Without VAR the form names no variable (-1) and stores nothing.
void LoadInputBox(TScriptReader& reader, TLoadContext& ctx) {
  TCommonKeys common(ctx);
  std::string type = "STRING";
  int len = 0;
  int var = -1;
  std::string label;
  ReadSectionLines(reader, [&](std::string_view key, std::string_view value) {
    if (common.Read(key, value)) return;
    if (key == "TYPE")
      type = value;
    else if (key == "LEN")
      len = ParseNumber(value);
    else if (key == "VAR")
      var = ParseNumber(value);
    else if (key == "INPUT")
      label = Unquote(value);
  });
  ctx.StoreObject(common.Nr, std::make_unique<TInputBoxDialog>(
                                 ctx.Host(), common.Bounds, common.Title, label, len, type, var));
}
