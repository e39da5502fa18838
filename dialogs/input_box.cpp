#include "dialogs/input_box.h"

#include <array>
#include <memory>

#include "dialogs/button_row.h"
#include "dialogs/checked_input_line.h"
#include "framework/button.h"
#include "framework/label.h"
#include "platform/text.h"
#include "script/loader.h"
#include "script/text_tools.h"

namespace {

// A TYPE word and what it stands for. A new type is one more line here.
struct TNamedFieldType {
  std::string_view Name;
  const TCharSet& (*Chars)();
  TFieldKind Kind;
  TVarKind VarKind;
  bool AnyText = false;
};

constexpr std::array kFieldTypes{
    TNamedFieldType{"STRING", AsciiChars, TFieldKind::String, TVarKind::Text},
    TNamedFieldType{"TIME", TimeChars, TFieldKind::Time, TVarKind::Text},
    TNamedFieldType{"DATE", DateChars, TFieldKind::Date, TVarKind::Text},
    TNamedFieldType{"PATH", PathChars, TFieldKind::String, TVarKind::PathName},
    TNamedFieldType{"FILE", FileNameChars, TFieldKind::String, TVarKind::FileName},
    TNamedFieldType{"FILEMASK", FileMaskChars, TFieldKind::String, TVarKind::FileMask},
    // Any letter (umlauts, ß, €, Cyrillic ...), inserted into commands as STRING is.
    TNamedFieldType{"TEXT", AsciiChars, TFieldKind::String, TVarKind::Text, true},
};

constexpr auto kTypeWords = [] {
  std::array<std::string_view, kFieldTypes.size()> words{};
  for (std::size_t k = 0; k < kFieldTypes.size(); ++k) words[k] = kFieldTypes[k].Name;
  return words;
}();

TFieldType FieldTypeFrom(const TNamedFieldType& named) {
  return {&named.Chars(), named.Kind, named.VarKind, named.AnyText};
}

constexpr TKeySpec kTypeKey{
    .Name = "TYPE", .Form = TValueForm::AsWritten, .Allowed = kTypeWords, .Default = kTypeWords[0]};
// The line takes at most as many characters as a variable holds.
constexpr TKeySpec kLenKey{
    .Name = "LEN", .Form = TValueForm::Number, .Range = {0, static_cast<int>(text::kMaxChars)}};
constexpr TKeySpec kPromptKey{.Name = "INPUT", .Form = TValueForm::Quoted};
constexpr std::array kInputBoxKeys{kSizeKey,  kNrKey,  kTypeKey,  kLenKey,
                                   kTitleKey, kVarKey, kPromptKey};

}  // namespace

const TSectionSpec kInputBoxSection{"INPUTBOX", kInputBoxKeys};

TFieldType FieldTypeOf(std::string_view type) {
  for (const TNamedFieldType& named : kFieldTypes)
    if (named.Name == type) return FieldTypeFrom(named);
  return FieldTypeFrom(kFieldTypes[0]);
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
  Line->AnyText = field.AnyText;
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
  std::string type(kTypeKey.Default);
  int len = 0;
  int var = -1;
  std::string label;
  ReadSectionLines(reader, kInputBoxSection, [&](std::string_view key, std::string_view value) {
    if (common.Read(key, value)) return;
    if (key == kTypeKey.Name)
      type = value;
    else if (key == kLenKey.Name)
      len = ParseNumber(value);
    else if (key == kVarKey.Name)
      var = ParseNumber(value);
    else if (key == kPromptKey.Name)
      label = Unquote(value);
  });
  ctx.StoreObject(common.Nr, std::make_unique<TInputBoxDialog>(
                                 ctx.Host(), common.Bounds, common.Title, label, len, type, var));
}
