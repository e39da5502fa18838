#include "framework/message_box.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "framework/button.h"
#include "framework/program.h"
#include "framework/static_text.h"
#include "framework/translated.h"
#include "platform/text.h"

namespace {

constexpr std::array<const char*, 4> kTitles = {
    TranslatedLater("Warning"), TranslatedLater("Error"), TranslatedLater("Information"),
    TranslatedLater("Confirm")};

struct TButtonKind {
  uint16_t Flag;
  const char* Title;
  uint16_t Command;
};

constexpr std::array<TButtonKind, 4> kButtons = {{
    {mfYesButton, TranslatedLater("~Y~es"), cmYes},
    {mfNoButton, TranslatedLater("~N~o"), cmNo},
    {mfOKButton, "O~K~", cmOK},
    {mfCancelButton, TranslatedLater("Cancel"), cmCancel},
}};

constexpr TPoint kButtonSize{10, 2};
constexpr int kButtonGap = 2;

// The group that shows the box: the application with mfInsertInApp or
// without a desktop, the desktop otherwise.
TGroup* BoxOwner(const TView& from, uint16_t options) {
  TProgram* program = from.Program();
  if (program == nullptr) return nullptr;
  if ((options & mfInsertInApp) != 0 || program->Desktop == nullptr) return program;
  return program->Desktop;
}

// The longest line of a message, in characters, without the centring code.
int LongestLine(std::string_view text) {
  int longest = 0;
  int current = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    const char32_t c = text::DecodeNext(text, pos);
    if (c == U'\r' || c == U'\n') {
      current = 0;
    } else if (c != static_cast<char32_t>(kCenterCode)) {
      longest = std::max(longest, ++current);
    }
  }
  return longest;
}

}  // namespace

TPoint MessageBoxSize(std::string_view text, TPoint ownerSize) {
  // A short message, such as a field's error, is shown on one line exactly
  // as written: the box grows as far as that line needs, never beyond its
  // owner. Longer texts wrap in the standard box.
  constexpr int kLongestOneLiner = 50;
  constexpr int kTextMargin = 6;
  const int longest = LongestLine(text);
  TPoint size = kMessageBoxSize;
  if (longest + kTextMargin > size.X && longest <= kLongestOneLiner)
    size.X = std::max(kMessageBoxSize.X, std::min(longest + kTextMargin, ownerSize.X));
  return size;
}

std::unique_ptr<TDialog> MakeMessageBox(const TRect& bounds, std::string_view text,
                                        uint16_t options) {
  auto dialog = std::make_unique<TDialog>(bounds, Translated(kTitles[options & 0x3]));
  const TPoint size = dialog->Size;
  dialog->Insert(std::make_unique<TStaticText>(TRect(3, 2, size.X - 3, size.Y - 3), text));

  std::vector<const TButtonKind*> kinds;
  for (const TButtonKind& k : kButtons)
    if ((options & k.Flag) != 0) kinds.push_back(&k);
  const int count = static_cast<int>(kinds.size());
  const int rowWidth = count * kButtonSize.X + (count - 1) * kButtonGap;
  int x = (size.X - rowWidth) / 2;
  const int y = size.Y - 3;
  for (const TButtonKind* k : kinds) {
    const uint8_t flags = k == kinds.front() ? bfDefault : bfNormal;
    dialog->Insert(std::make_unique<TButton>(TRect(x, y, x + kButtonSize.X, y + kButtonSize.Y),
                                             Translated(k->Title), k->Command, flags));
    x += kButtonSize.X + kButtonGap;
  }
  // The first button gets the focus.
  dialog->SelectNext(false);
  return dialog;
}

uint16_t MessageBoxRect(const TView& from, const TRect& bounds, std::string_view format,
                        const TFormatParams& params, uint16_t options) {
  TGroup* owner = BoxOwner(from, options);
  if (owner == nullptr) return cmCancel;
  std::unique_ptr<TDialog> dialog = MakeMessageBox(bounds, FormatStr(format, params), options);
  return owner->ExecView(dialog.get());
}

uint16_t MessageBoxRect(const TView& from, const TRect& bounds, std::string_view text,
                        uint16_t options) {
  return MessageBoxRect(from, bounds, text, TFormatParams{}, options);
}

uint16_t MessageBox(const TView& from, std::string_view format, const TFormatParams& params,
                    uint16_t options) {
  const TGroup* owner = BoxOwner(from, options);
  if (owner == nullptr) return cmCancel;
  // Centred; a box larger than its owner sticks out on all sides and is clipped.
  const TPoint size = MessageBoxSize(FormatStr(format, params), owner->Size);
  TRect r(TPoint{0, 0}, size);
  r.Move((owner->Size.X - size.X) / 2, (owner->Size.Y - size.Y) / 2);
  return MessageBoxRect(from, r, format, params, options);
}

uint16_t MessageBox(const TView& from, std::string_view text, uint16_t options) {
  return MessageBox(from, text, TFormatParams{}, options);
}
