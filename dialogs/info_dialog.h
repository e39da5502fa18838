#pragma once

#include <string>
#include <string_view>

#include "script/script_object.h"
#include "script/script_schema.h"

class TScriptReader;
class TLoadContext;

// An information window: a centred text of one or more lines and an
// "~O~K" button. Variable references in the text are resolved anew at
// every showing; the text view exists only while the window is shown.
class TInfoDialog : public TScriptObject {
 public:
  // message: the text as written in the script, "|" separating lines.
  TInfoDialog(TScriptHost& host, const TRect& bounds, std::string_view title,
              std::string_view message);

  uint16_t Execute() override;
  // Closing it is its normal end: it never stops a batch.
  TOutcome Outcome(uint16_t /*result*/) const override { return TOutcome::Done; }

  // The text area in the dialog's own coordinates.
  TRect TextBounds;
  // Every line starts with the centring code; references stay unexpanded.
  std::string Text;

 protected:
  // The window without its button, for a window that has buttons of its own.
  struct TNoButton {};
  TInfoDialog(TScriptHost& host, const TRect& bounds, std::string_view title,
              std::string_view message, TNoButton);
};

// The text of an information window: quoted, with "|" between lines, and
// variable references resolved at each showing.
inline constexpr TKeySpec kMessageKey{
    .Name = "MSG", .Form = TValueForm::Quoted, .ExpandsVars = true};

// The OK button: centred on the two rows above the bottom frame line, at
// most 15 columns wide.
TRect InfoButtonRect(int width, int height);
// The text area: three columns in from the sides, rows 2 to height - 4.
TRect InfoTextRect(int width, int height);

// The keys of INFO, as its reader takes them.
extern const TSectionSpec kInfoSection;
// The reader of INFO sections: SIZE, NR, TITEL and MSG.
void LoadInfo(TScriptReader& reader, TLoadContext& ctx);
