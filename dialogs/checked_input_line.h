#pragma once

#include <cstdint>

#include "dialogs/char_sets.h"
#include "dialogs/date_time_check.h"
#include "framework/input_line.h"

// The broadcast a checked line posts to itself to check its content once
// the focus has moved on. It travels only inside the dialog, so it does not
// clash with the application's object commands (evCommand cmObjectBase and more).
inline constexpr uint16_t cmCheckField = 2000;

// An input line that accepts only the characters of a set and, for dates
// and times, checks and normalises its content when the focus leaves it
// after typing and when its dialog asks (CheckContent).
class TCheckedInputLine : public TInputLine {
 public:
  // Date and time lines hold at least 8 characters (DD.MM.YY, HH:MM:SS).
  TCheckedInputLine(const TRect& bounds, int maxLen, const TCharSet& chars, TFieldKind kind);

  void HandleEvent(TEvent& event) override;
  // Fills an empty date or time with the current one and, while the line
  // is neither selected nor focused, drops leading blanks; both change the
  // content itself, not only what is shown.
  void Draw() override;

  // Checks and normalises the content; true when it is valid.
  virtual bool CheckContent();
  // Shows the error box of the line's kind.
  virtual void ReportError();

  TCharSet Chars;
  // Also accepts every printable character beyond ASCII (umlauts, €,
  // Cyrillic, CJK ...), but no control, format or unassigned character.
  bool AnyText = false;
  TFieldKind Kind;
  // True while the content has passed its check or was not typed in since.
  bool Checked = true;
  // True while a posted cmCheckField has not come back yet.
  bool CheckPending = false;

 private:
  void FilterKey(TEvent& event);
  void HandleCheckBroadcast(TEvent& event);
  bool Accepts(const TKeyEvent& key) const;
  bool AcceptsChar(char32_t c) const;
};
