#include "dialogs/dir_box.h"

#include <array>
#include <memory>
#include <string>

#include "dialogs/picked_name.h"
#include "framework/chdir_dialog.h"
#include "framework/message_box.h"
#include "framework/static_text.h"
#include "platform/directory.h"
#include "script/loader.h"
#include "script/text_tools.h"

namespace {

// The process holds its directory open while the dialog runs, so it returns
// to it even when it has been removed or renamed meanwhile; it then stays
// in it (where commands find no files), rather than working on in a
// directory the script did not expect. The user is told in both cases
// where going back did not fully work.
void ReturnTo(const TView& from, const TSavedDirectory& saved) {
  const std::string center(1, kCenterCode);
  switch (saved.Restore()) {
    case TSavedDirectory::TRestore::Done:
      break;
    case TSavedDirectory::TRestore::Removed:
      MessageBox(from,
                 center +
                     "Das bisherige Arbeitsverzeichnis wurde inzwischen entfernt. Befehle "
                     "laufen weiter darin und finden dort keine Dateien.",
                 mfError | mfOKButton);
      break;
    case TSavedDirectory::TRestore::Failed:
      MessageBox(from,
                 center +
                     "Das bisherige Arbeitsverzeichnis ist nicht mehr erreichbar. Das "
                     "Arbeitsverzeichnis ist jetzt:\n" +
                     center + "%s",
                 TFormatParams{CurrentDirectory()}, mfError | mfOKButton);
      break;
  }
}

}  // namespace

TDirBox::TDirBox(TScriptHost& host, int varIndex)
    : TScriptObject(host, TRect(0, 0, 0, 0), ""), VarIndex(varIndex) {
  Hide();
}

uint16_t TDirBox::Execute() {
  const TSavedDirectory saved;
  const uint16_t command = RunChDirDialog(Host.GetDesktop(), 0);
  const std::string chosen = CurrentDirectory();
  ReturnTo(Host.GetDesktop(), saved);
  if (!chosen.empty())
    StorePickedName(Host.GetDesktop(), Host.Vars(), VarIndex, chosen, TVarKind::PathName);
  else if (TVariables::InRange(VarIndex))
    MessageBox(Host.GetDesktop(),
               kCenterCode + std::string("Das aktuelle Verzeichnis hat keinen Namen mehr; die "
                                         "Variable bleibt, wie sie war."),
               mfError | mfOKButton);
  return command;
}

// Without VAR the box names no variable (-1) and stores nothing.
namespace {

constexpr std::array kDirBoxKeys{kNrKey, kVarKey};

}  // namespace

const TSectionSpec kDirBoxSection{"DIRBOX", kDirBoxKeys};

void LoadDirBox(TScriptReader& reader, TLoadContext& ctx) {
  TCommonKeys common(ctx);
  int var = -1;
  ReadSectionLines(reader, kDirBoxSection, [&](std::string_view key, std::string_view value) {
    if (!common.Read(key, value) && key == kVarKey.Name) var = ParseNumber(value);
  });
  ctx.StoreObject(common.Nr, std::make_unique<TDirBox>(ctx.Host(), var));
}
