#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "framework/background_work.h"
#include "framework/scroller.h"
#include "platform/memory_budget.h"
#include "platform/text.h"
#include "viewers/line_cursor.h"
#include "viewers/search_filter.h"
#include "viewers/text_line_collection.h"

class TScrollBar;

// Where a search found its text: a line and a range of its characters.
struct TTextMatch {
  std::size_t Line = 0;
  int Column = 0;
  int Length = 0;
};

// Shows the lines of a text file read-only. Limit is the text's extent: the
// longest line's length and the number of lines. The first screen shows at
// once; the rest of the file is indexed in steps while the user reads, and
// Limit grows with it. Only the lines in view are read and decoded, so
// drawing costs the same for any size of file. Ctrl-PgDn shows the end at
// once, read backwards. F7 asks for a text to find, Shift-F7 finds it again;
// a search runs in steps too, and Esc stops it. The file is looked at once a
// second: appended lines are indexed (and shown while following, key F), a
// file that shrank or was replaced is read anew. So is a file that a read
// between two looks finds changed, before anything of it shows.
class TTextViewer : public TScroller, public TBackgroundWork {
 public:
  TTextViewer(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar,
              const std::string& fileName, int codePage = 437, std::size_t budget = MemoryBudget());
  ~TTextViewer() override;

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  void SetState(uint16_t aState, bool enable) override;
  bool Valid(uint16_t command) override;
  const TPalette* GetPalette() const override;

  // TBackgroundWork: indexing and searching.
  bool Pending() const override;
  void Step() override;
  void Tick(int64_t nowMs) override;

  // Opens the file without a word to the user.
  void LoadLines(const std::string& fileName);
  // Tells the user when the file could not be opened or when only its
  // beginning fits into the memory budget; called before the viewer is shown.
  void ReportOpening(const TView& from);

  // Finds the text from just after the marked match (or from the first line
  // in view) on, round past the end to the top, case-insensitively; marks it
  // and scrolls it into view. Runs the whole search at once.
  bool FindNext(const std::string& what);
  // The characters of line i as they are drawn.
  std::u32string LineChars(std::size_t i);
  // Follows the file as it grows (from its end), or stops following.
  void Follow(bool on);
  // Shows the last lines, before the index has reached them if need be.
  void ShowEnd();
  // Looks at the file now: indexes what was appended, reads anew what changed.
  void LookAtFile();
  // What the frame shows beside the title: progress, a search, following.
  std::string StatusText() const;

  std::unique_ptr<TTextLineCollection> Lines;
  bool FileOpened = false;
  std::string SearchText;
  bool HasMatch = false;
  TTextMatch Match;
  bool Following = false;

 private:
  void StartWork();
  void StopWork();

  struct TSearch {
    std::u32string Needle;
    // A line that lacks what the filter looks for cannot match and is not
    // decoded.
    TSearchFilter Filter;
    std::unique_ptr<TLineCursor> Cursor;
    // No line before this byte can match; the search goes on from SkipTo,
    // the last checkpoint before it.
    uint64_t SafeUntil = 0;
    TCheckpoint SkipTo;
    uint64_t StartLine = 0;
    std::size_t FirstColumn = 0;
    bool Wrapped = false;
  };

  void AskAndFind();
  void FindAgain();
  void StartSearch(const std::string& what);
  // Tests lines for up to budget bytes; false once the search has ended.
  bool SearchStep(std::size_t budget);
  void SkipWhatCannotMatch(std::size_t& spent);
  void EndSearch(bool found);
  void ShowMatch();
  void AfterIndexing();
  // The vertical bar's end reached with the mouse goes where Ctrl-PgDn goes.
  void NoteBarChange(const TEvent& event);
  void UpdateLimit();
  void LeaveTail();
  // Reads the file anew from its start and tells so; Reopen does it without
  // a word or a drawing, as Draw may.
  void ReadAnew();
  bool Reopen();
  void TellChanged();
  bool MayReadAnew() const;
  int64_t Now() const;
  std::vector<std::u32string> ShownRows();
  void NoteBudget(const TView& from);
  // The rows that can be shown, the row of the first line read backwards,
  // and the line shown in a row. The end read backwards follows the lines
  // indexed whole, until the index tells its line numbers.
  uint64_t Rows() const;
  uint64_t TailRow() const;
  TKeptLine RowLine(uint64_t row);
  std::u32string Decode(const TKeptLine& line);

  text::TCodePage CodePage;
  std::size_t Budget;
  std::string FileName;
  bool BudgetTold = false;
  // A search that says nothing when it finds nothing.
  bool Quiet = false;
  int64_t LastLookMs = 0;
  // The notice that the file was read anew is due, or shown now, and when it
  // was last closed.
  bool NoticeDue = false;
  bool Telling = false;
  int64_t NoticeClosedMs = std::numeric_limits<int64_t>::min() / 2;
  // The mouse went down on the vertical bar and may still drag its thumb.
  bool BarHeld = false;
  std::unique_ptr<TSearch> Search;

  // The end shown before the index reached it: the starts of the last lines,
  // and the line number of the first once the index passes it.
  bool InTail = false;
  std::vector<uint64_t> TailStarts;
  uint64_t TailEnd = 0;
  bool TailLineKnown = false;
  uint64_t TailFirstLine = 0;
  // The program the viewer's work is registered with while it is shown.
  TProgram* WorkRunner = nullptr;
};

// The message for a view that holds only the first lines of its file.
std::string OnlyFirstLinesText(std::size_t lines);
// The notice for a file that changed under the viewer.
inline constexpr const char* kFileChangedText = "Die Datei wurde verändert und wird neu gelesen.";
