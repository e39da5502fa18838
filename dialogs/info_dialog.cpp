/*
 * Shows a script message in a window that can be run again and again. The loader turns an INFO
 * section into a dialog, whose constructor keeps the prepared text as a template. Each Execute
 * expands a copy of it and puts that into a text view which lives for this one run.
 */
#include "dialogs/info_dialog.h"

#include <array>
#include <memory>

#include "framework/button.h"
#include "framework/static_text.h"
#include "platform/text.h"
#include "script/loader.h"
#include "script/text_tools.h"

TRect InfoButtonRect(int width, int height) {
  TRect r(0, 0, width, height);
  r.Grow(-4, -1);
  // In a 40 by 10 window r is now columns 4 to 35 and rows 1 to 8, so the button gets rows 7 and
  // 8. The loop then takes one column from both sides at a time: 32 shrinks to 14, while an odd
  // width would stop at 15.
  r.A.Y = r.B.Y - 2;
  while (r.Width() > 15) r.Grow(-1, 0);
  return r;
}

TRect InfoTextRect(int width, int height) {
  TRect r(0, 0, width, height);
  r.Grow(-3, -3);
  r.Move(0, -1);
  // A window 6 rows high or less has no rows left after the Grow, and then gets the default
  // rectangle.
  return r.Empty() ? TRect() : r;
}

namespace {

// Each line of the script text starts with the centring code.
std::string PrepareText(std::string_view message) {
  const std::string lineBreak{kLineBreakCode, kCenterCode};
  // The cut comes last, so the inserted codes count towards the limit: "a|b" becomes five
  // characters.
  return text::Cut(std::string(1, kCenterCode) + ReplaceAll(std::string(message), "|", lineBreak));
}

}  // namespace

TInfoDialog::TInfoDialog(TScriptHost& host, const TRect& bounds, std::string_view title,
                         std::string_view message, TNoButton)
    : TScriptObject(host, bounds, title),
      TextBounds(InfoTextRect(bounds.Width(), bounds.Height())),
      Text(PrepareText(message)) {}

TInfoDialog::TInfoDialog(TScriptHost& host, const TRect& bounds, std::string_view title,
                         std::string_view message)
    : TInfoDialog(host, bounds, title, message, TNoButton{}) {
  Insert(std::make_unique<TButton>(InfoButtonRect(bounds.Width(), bounds.Height()), "~O~K", cmOK,
                                   bfDefault));
}

// The template stays unexpanded; a "%" left after expansion shows as it
// stands, because the text view gets no format parameters.
uint16_t TInfoDialog::Execute() {
  std::string shown = Text;
  ExpandVars(shown, Host.Vars());
  // Cut again because expanded values can make the text longer than the template.
  auto* view = Insert(std::make_unique<TParamText>(TextBounds, text::Cut(shown)));
  const uint16_t result = TScriptObject::Execute();
  // Without this the next run would add a second text view on top of this one.
  Delete(view);
  return result;
}

namespace {

constexpr std::array kInfoKeys{kSizeKey, kNrKey, kTitleKey, kMessageKey};

}  // namespace

const TSectionSpec kInfoSection{"INFO", kInfoKeys};

void LoadInfo(TScriptReader& reader, TLoadContext& ctx) {
  TCommonKeys common(ctx);
  std::string message;
  ReadSectionLines(reader, kInfoSection, [&](std::string_view key, std::string_view value) {
    if (!common.Read(key, value) && key == kMessageKey.Name) message = Unquote(value);
  });
  ctx.StoreObject(common.Nr,
                  std::make_unique<TInfoDialog>(ctx.Host(), common.Bounds, common.Title, message));
}
