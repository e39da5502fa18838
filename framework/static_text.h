#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/format_text.h"
#include "framework/view.h"

// Control codes inside a static text: a line that starts with kCenterCode is
// centred, kLineBreakCode (or '\n') starts a new line.
inline constexpr char kCenterCode = '\x03';
inline constexpr char kLineBreakCode = '\r';

// One row of a static text: its characters and the column they start at.
struct TTextRow {
  int Indent = 0;
  std::string Text;
};

// The rows a static text of the given width shows: lines are broken at
// kLineBreakCode and '\n' (a '\n' right after kLineBreakCode is skipped),
// wrapped at the last blank that fits (the blank is dropped), and a word
// longer than the width is cut at the width. Rows of a centred line are
// indented. Widths count characters.
std::vector<TTextRow> LayoutStaticText(std::string_view text, int width);
// The same rows with the indent as leading blanks.
std::vector<std::string> WrapStaticText(std::string_view text, int width);

// A text that is not selectable and draws itself wrapped into its bounds.
class TStaticText : public TView {
 public:
  TStaticText(const TRect& bounds, std::string_view text);

  void Draw() override;
  const TPalette* GetPalette() const override;
  // The text to show; a parameterised text fills in its parameters here.
  virtual std::string GetText() const;

  std::string Text;
};

// A static text whose text is a format filled in with parameters.
class TParamText : public TStaticText {
 public:
  TParamText(const TRect& bounds, std::string_view text, TFormatParams params = {});

  std::string GetText() const override;

  TFormatParams Params;
};
