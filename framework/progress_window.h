#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/dialog.h"

class TStaticText;

// The words of a progress window; the program gives them in its language.
struct TProgressTexts {
  std::string_view Title;    // the window's title
  std::string_view Reading;  // before the name of what is read
  std::string_view Of;       // between the count so far and the total
  std::string_view Cancel;   // how to cancel
};

// What a progress window shows for done of total units of the work named
// what (total 0 when not known), for a window width columns wide.
struct TProgressLines {
  std::string Heading;  // "Reading NAME … 45 %"
  std::string Bar;      // filled and empty cells, width - 8 of them
  std::string Count;    // "900 of 2,000", grouped by thousands
};
TProgressLines MakeProgressLines(const TProgressTexts& texts, std::string_view what, uint64_t done,
                                 uint64_t total, int width);

// A small window, centred on its owner, that shows how far long work has
// come. It is not modal: the work draws it between two of its pieces.
class TProgressWindow : public TDialog {
 public:
  static constexpr int kWidth = 46;
  static constexpr int kHeight = 8;

  TProgressWindow(const TRect& ownerExtent, const TProgressTexts& texts);

  void Show(std::string_view what, uint64_t done, uint64_t total);

 private:
  const TProgressTexts& Texts;
  TStaticText* Heading = nullptr;
  TStaticText* Bar = nullptr;
  TStaticText* Count = nullptr;
};
