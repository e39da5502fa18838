/*
 * Connects the script's DBFVIEW section with the table dialog. LoadDbfView collects the section's
 * keys into local values and, once all lines are read, stores one hidden object under the
 * section's number. Execute later expands the variables, settles the file name, builds the dialog
 * (which reads the whole table), reports a failure or a notice, and runs the view. It returns
 * cmCancel on every path, so the result does not tell a closed view from a failed one.
 */
#include "viewers/dbf_view_object.h"

#include <array>
#include <memory>

#include "framework/file_dialog.h"
#include "framework/message_box.h"
#include "framework/static_text.h"
#include "platform/memory_budget.h"
#include "platform/text.h"
#include "script/loader.h"
#include "script/text_tools.h"
#include "viewers/dbf_columns.h"
#include "viewers/dbf_view_dialog.h"
#include "viewers/open_failure.h"

// The base gets an empty rectangle because the object itself draws nothing; the dialog's rectangle
// is kept in ViewBounds. The leading :: is needed, as the member MemoryBudget hides the function
// of that name.
TDbfViewObject::TDbfViewObject(TScriptHost& host, const TRect& bounds, std::string_view fileName,
                               std::string_view fieldList, std::string_view condList,
                               const TDbfViewOptions& options)
    : TScriptObject(host, TRect(0, 0, 0, 0), ""),
      FileName(text::Cut(fileName)),
      FieldList(text::Cut(fieldList)),
      ViewBounds(bounds),
      CondList(text::Cut(condList)),
      Options(options),
      MemoryBudget(::MemoryBudget()) {
  Hide();
}

// The texts are expanded into copies, so the next execution starts again
// from the texts as written. A table that cannot be opened is reported, not
// shown as an empty list, which would read as "no matching records".
uint16_t TDbfViewObject::Execute() {
  std::string fields = FieldList;
  std::string conds = CondList;
  ExpandVars(fields, Host.Vars());
  ExpandVars(conds, Host.Vars());
  // A local copy, so a name chosen in the file dialog is not kept in FileName and the next
  // execution asks again. Unlike fields and conditions, the name is not expanded here.
  std::string name = FileName;
  if (name.empty()) {
    const std::optional<std::string> chosen =
        RunFileDialog(Host.GetDesktop(), "*.*", kDbfFileDialogTitle, kDbfFileDialogLabel);
    if (!chosen || chosen->empty()) return cmCancel;
    name = *chosen;
  }
  auto view = std::make_unique<TDbfViewDialog>(ViewBounds, name, fields, conds, Options,
                                               MemoryBudget, &Host.LongWork());
  // Checked before the notice and the view, since a dialog whose table did not open still exists
  // and would run with an empty list.
  if (!view->Opened()) {
    MessageBox(Host.GetDesktop(), kCenterCode + CannotOpenText(name), mfError | mfOKButton);
    return cmCancel;
  }
  if (const std::string notice = view->Notice(); !notice.empty())
    MessageBox(Host.GetDesktop(), kCenterCode + notice, mfWarning | mfOKButton);
  // ExecView gets a plain pointer; view keeps ownership and frees the dialog with its lines when
  // Execute returns.
  Host.GetDesktop().ExecView(view.get());
  return cmCancel;
}

namespace {

constexpr std::array<std::string_view, 3> kSortWords{"ON", "OFF", "DE"};
constexpr TKeySpec kFieldKey{
    .Name = "FIELD", .Form = TValueForm::AsWritten, .ExpandsVars = true, .MaxItems = kMaxColumns};
constexpr TKeySpec kSortKey{.Name = "SORT",
                            .Form = TValueForm::AsWritten,
                            .Repeatable = true,
                            .Allowed = kSortWords,
                            .Default = "OFF"};
constexpr TKeySpec kCondKey{
    .Name = "COND", .Form = TValueForm::AsWritten, .ExpandsVars = true, .MaxItems = kMaxConditions};
constexpr TKeySpec kTableKey{.Name = "FILE", .Form = TValueForm::Quoted};
constexpr TKeySpec kCodePageKey{.Name = "CODEPAGE", .Form = TValueForm::Number};
constexpr TKeySpec kHeaderKey{
    .Name = "HEADER", .Form = TValueForm::AsWritten, .Allowed = kOnOffWords, .Default = "OFF"};
constexpr TKeySpec kMemoKey{
    .Name = "MEMO", .Form = TValueForm::AsWritten, .Allowed = kOnOffWords, .Default = "OFF"};
// A key must be listed here and also have a branch in LoadDbfView, or be taken by TCommonKeys, to
// have an effect.
constexpr std::array kDbfViewKeys{kNrKey,    kSizeKey,     kFieldKey,  kSortKey, kCondKey,
                                  kTableKey, kCodePageKey, kHeaderKey, kMemoKey};

}  // namespace

// Const at namespace scope is local to its source file by default; the extern declaration in the
// header is what makes this one visible elsewhere.
const TSectionSpec kDbfViewSection{"DBFVIEW", kDbfViewKeys};

void LoadDbfView(TScriptReader& reader, TLoadContext& ctx) {
  TCommonKeys common(ctx);
  std::string file;
  std::string fields;
  std::string conds;
  TDbfViewOptions options;
  ReadSectionLines(reader, kDbfViewSection, [&](std::string_view key, std::string_view value) {
    // The shared keys are tried first; a key taken there never reaches the branches below.
    if (common.Read(key, value)) return;
    if (key == kFieldKey.Name) {
      fields = value;
    } else if (key == kSortKey.Name) {
      // ON and DE switch, the later one counting; a later SORT=OFF does
      // not switch back.
      if (value == "ON") options.Order = TDbfOrder::Bytes;
      // SORT=DE followed by SORT=ON ends as Bytes, while SORT=DE followed by SORT=OFF stays
      // German, because OFF matches neither test.
      if (value == "DE") options.Order = TDbfOrder::German;
    } else if (key == kCondKey.Name) {
      conds = value;
    } else if (key == kTableKey.Name) {
      file = Unquote(value);
    } else if (key == kCodePageKey.Name) {
      // Without this key CodePage stays 0, and the table's own language-driver byte decides.
      options.CodePage = ParseNumber(value);
    } else if (key == kHeaderKey.Name) {
      options.Header = value == "ON";
    } else if (key == kMemoKey.Name) {
      options.Memo = value == "ON";
    }
  });
  ctx.StoreObject(common.Nr, std::make_unique<TDbfViewObject>(ctx.Host(), common.Bounds, file,
                                                              fields, conds, options));
}
