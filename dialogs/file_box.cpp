/*
 * Runs the framework's file dialog for a script object without a window of its own, and builds
 * such objects from FILEBOX sections. The loader gathers mask, title and variable number line by
 * line and constructs the box once the section has been read. Each execution passes mask and title
 * to the dialog and hands the name it returns to StorePickedName.
 */
#include "dialogs/file_box.h"

#include <array>
#include <memory>

#include "dialogs/picked_name.h"
#include "framework/file_dialog.h"
#include "platform/text.h"
#include "script/loader.h"
#include "script/text_tools.h"

TFileBox::TFileBox(TScriptHost& host, std::string_view title, std::string_view mask, int varIndex)
    : TScriptObject(host, TRect(0, 0, 0, 0), ""),
      Mask(text::Cut(mask)),
      DialogTitle(text::Cut(title)),
      VarIndex(varIndex) {
  Hide();
}

uint16_t TFileBox::Execute() {
  const TFileDialogResult result =
      ExecFileDialog(Host.GetDesktop(), Mask, DialogTitle, "~D~ateiname :", fdOKButton, 0);
  // Stored without a look at result.Command; StorePickedName itself ignores an index such as -1
  // and refuses names that are too long or hold a control character.
  StorePickedName(Host.GetDesktop(), Host.Vars(), VarIndex, result.FileName, TVarKind::FileName);
  return result.Command;
}

// Without VAR the box names no variable (-1) and stores nothing.
namespace {

constexpr TKeySpec kMaskKey{.Name = "FILE", .Form = TValueForm::Quoted};
constexpr std::array kFileBoxKeys{kNrKey, kMaskKey, kTitleKey, kVarKey};

}  // namespace

const TSectionSpec kFileBoxSection{"FILEBOX", kFileBoxKeys};

void LoadFileBox(TScriptReader& reader, TLoadContext& ctx) {
  TCommonKeys common(ctx);
  std::string mask;
  int var = -1;
  ReadSectionLines(reader, kFileBoxSection, [&](std::string_view key, std::string_view value) {
    if (common.Read(key, value)) return;
    if (key == kMaskKey.Name)
      mask = Unquote(value);
    else if (key == kVarKey.Name)
      var = ParseNumber(value);
  });
  ctx.StoreObject(common.Nr, std::make_unique<TFileBox>(ctx.Host(), common.Title, mask, var));
}
