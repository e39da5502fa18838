#pragma once

#include <cstddef>
#include <string>

#include "framework/scroller.h"
#include "platform/memory_budget.h"
#include "platform/text.h"
#include "viewers/text_line_collection.h"

class TScrollBar;

// Where a search found its text: a line and a range of its characters.
struct TTextMatch {
  std::size_t Line = 0;
  int Column = 0;
  int Length = 0;
};

// Shows the lines of a text file read-only. Limit is the text's extent: the
// longest line's length and the number of lines. Only the lines in view are
// decoded, so drawing costs the same for any size of file. F7 asks for a
// text to find, Shift-F7 finds it again.
class TTextViewer : public TScroller {
 public:
  TTextViewer(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar,
              const std::string& fileName, int codePage = 437, std::size_t budget = MemoryBudget());

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  void SetState(uint16_t aState, bool enable) override;
  bool Valid(uint16_t command) override;
  const TPalette* GetPalette() const override;

  // Reads the file; tells the user when it cannot be opened or when only
  // its beginning fits into the memory budget.
  void LoadLines(const std::string& fileName);

  // Finds the text from just after the marked match (or from the first line
  // in view) on, round past the end to the top, case-insensitively; marks it
  // and scrolls it into view.
  bool FindNext(const std::string& what);
  // The characters of line i as they are drawn.
  std::u32string LineChars(std::size_t i);

  TTextLineCollection Lines;
  bool FileOpened = false;
  std::string SearchText;
  bool HasMatch = false;
  TTextMatch Match;

 private:
  void AskAndFind();
  void FindAgain();
  void ShowMatch();

  text::TCodePage CodePage;
  std::size_t Budget;
};

// The message for a view that holds only the first lines of its file.
std::string OnlyFirstLinesText(std::size_t lines);
