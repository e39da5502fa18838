/*
 * Turns a LIST section of a script into an object that shows a text file in a modal window.
 * LoadList gathers the section's values and stores one TListObject; when that is executed, it
 * settles the file name, builds the window and has its viewer report on the opening. The window
 * runs on the desktop only if the file opened.
 */
#include "viewers/list_object.h"

#include <array>
#include <optional>

#include "framework/file_dialog.h"
#include "script/loader.h"
#include "script/text_tools.h"
#include "viewers/text_view_window.h"
#include "viewers/text_viewer.h"

TListObject::TListObject(TScriptHost& host, const TRect& bounds, std::string_view fileName,
                         int codePage, bool follow)
    : TScriptObject(host, TRect(0, 0, 0, 0), ""),
      FileName(fileName),
      Bounds(bounds),
      CodePage(codePage),
      Follow(follow) {
  // The object has an empty rectangle of its own; Bounds is kept apart for the window that Execute
  // builds.
  Hide();
}

// Without a FILE the user picks the file, anew at every execution.
uint16_t TListObject::Execute() {
  // Works on a copy, so that a picked name never lands in FileName, which would end the asking at
  // later executions.
  std::string name = FileName;
  if (name.empty()) {
    const std::optional<std::string> picked =
        RunFileDialog(Host.GetDesktop(), "*.*", "Datei anzeigen", "Dateiname :");
    if (picked) name = *picked;
  }
  if (name.empty()) return cmCancel;
  TTextViewWindow window(Bounds, name, CodePage, Follow);
  window.Viewer->ReportOpening(Host.GetDesktop());
  if (window.FileOpened) Host.GetDesktop().ExecView(&window);
  return cmCancel;
}

namespace {

constexpr TKeySpec kFileKey{.Name = "FILE", .Form = TValueForm::Quoted};
constexpr TKeySpec kCodePageKey{.Name = "CODEPAGE", .Form = TValueForm::Number};
constexpr TKeySpec kFollowKey{.Name = "FOLLOW",
                              .Form = TValueForm::AsWritten,
                              .Repeatable = true,
                              .Allowed = kOnOffWords,
                              .Default = "OFF"};
constexpr std::array kListKeys{kNrKey, kSizeKey, kFileKey, kCodePageKey, kFollowKey};

}  // namespace

const TSectionSpec kListSection{"LIST", kListKeys};

void LoadList(TScriptReader& reader, TLoadContext& ctx) {
  TCommonKeys common(ctx);
  std::string fileName;
  // These values hold for keys that the section leaves out.
  int codePage = kDefaultCodePage;
  bool follow = false;
  ReadSectionLines(reader, kListSection, [&](std::string_view key, std::string_view value) {
    // Keys that the common reader takes are done here and skip the chain below.
    if (common.Read(key, value)) return;
    if (key == kFileKey.Name)
      fileName = Unquote(value);
    else if (key == kCodePageKey.Name)
      codePage = ParseNumber(value);
    else if (key == kFollowKey.Name && value == "ON")
      follow = true;  // only ON switches, as CLEAR and SORT do
  });
  ctx.StoreObject(common.Nr, std::make_unique<TListObject>(ctx.Host(), common.Bounds, fileName,
                                                           codePage, follow));
}
