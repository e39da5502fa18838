#include "viewers/text_viewer.h"

#include <algorithm>
#include <limits>

#include "framework/message_box.h"
#include "framework/program.h"
#include "framework/scroll_bar.h"
#include "platform/text.h"
#include "viewers/open_failure.h"
#include "viewers/search_dialog.h"
#include "viewers/search_filter.h"

namespace {

// Normal and selected text as in every scroller, and the marked match in the
// colour of a focused list entry: in the dialog's colours, which this window
// has, the scroller's own two entries look alike.
const TPalette cpTextViewer = {6, 7, 27};
constexpr uint8_t kNormalColor = 1;
constexpr uint8_t kMatchColor = 3;

// A look at the file at most once a second.
constexpr int64_t kLookIntervalMs = 1000;
// What a search tests at once when asked, and in each later step.
constexpr std::size_t kFirstSearchBytes = std::size_t{4} << 20;
constexpr std::size_t kSearchStepBytes = std::size_t{1} << 20;

std::u32string Folded(std::u32string s) {
  std::transform(s.begin(), s.end(), s.begin(), FoldForSearch);
  return s;
}

int ClampedRows(uint64_t rows) {
  return static_cast<int>(std::min<uint64_t>(rows, std::numeric_limits<int>::max()));
}

}  // namespace

std::string OnlyFirstLinesText(std::size_t lines) {
  const std::string start = "Die Datei ist zu groß für den Speicher. Es ";
  if (lines == 1) return start + "wird nur die erste Zeile angezeigt.";
  return start + "werden nur die ersten " + text::GroupedNumber(lines) + " Zeilen angezeigt.";
}

TTextViewer::TTextViewer(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar,
                         const std::string& fileName, int codePage, std::size_t budget)
    : TScroller(bounds, hScrollBar, vScrollBar), CodePage(codePage), Budget(budget) {
  GrowMode = gfGrowHiX | gfGrowHiY;
  LoadLines(fileName);
}

TTextViewer::~TTextViewer() { StopWork(); }

// Indexing and searching run as the program's work while the viewer is shown.
void TTextViewer::StartWork() {
  if (WorkRunner != nullptr) return;
  WorkRunner = Program();
  if (WorkRunner != nullptr) WorkRunner->AddWork(this);
}

void TTextViewer::StopWork() {
  if (WorkRunner != nullptr) WorkRunner->RemoveWork(this);
  WorkRunner = nullptr;
}

void TTextViewer::LoadLines(const std::string& fileName) {
  FileName = fileName;
  FileOpened = true;
  Lines = std::make_unique<TTextLineCollection>();
  HasMatch = false;
  if (Lines->Open(fileName, Budget) != 0) FileOpened = false;
  // Set directly: the bars learn them once the viewer is shown.
  Limit = TPoint{Lines->Longest(), ClampedRows(Lines->Count())};
}

void TTextViewer::ReportOpening(const TView& from) {
  if (!FileOpened)
    MessageBox(from, CannotOpenText(FileName), mfError | mfOKButton);
  else
    NoteBudget(from);
}

void TTextViewer::NoteBudget(const TView& from) {
  if (BudgetTold || !Lines->Cut()) return;
  BudgetTold = true;
  MessageBox(from, OnlyFirstLinesText(Lines->Count()), mfInformation | mfOKButton);
}

std::u32string TTextViewer::Decode(const TKeptLine& line) {
  std::u32string chars;
  if (line.Utf8) {
    for (std::size_t pos = 0; pos < line.Bytes.size();) chars += text::DecodeNext(line.Bytes, pos);
  } else {
    CodePage.Decode(line.Bytes, chars);
  }
  return chars;
}

std::u32string TTextViewer::LineChars(std::size_t i) { return Decode(Lines->Line(i)); }

uint64_t TTextViewer::TailRow() const {
  return TailLineKnown ? TailFirstLine : Lines->WholeLines();
}

uint64_t TTextViewer::Rows() const {
  if (!InTail) return Lines->Count();
  return TailRow() + TailStarts.size();
}

TKeptLine TTextViewer::RowLine(uint64_t row) {
  const uint64_t tailRow = TailRow();
  if (!InTail || row < tailRow) return Lines->Line(row);
  if (row - tailRow >= TailStarts.size()) return {};
  std::string head;
  Lines->WalkLine(TailStarts[row - tailRow], TailEnd, &head);
  return KeepFirstChars(head);
}

std::vector<std::u32string> TTextViewer::ShownRows() {
  std::vector<std::u32string> shown;
  shown.reserve(static_cast<std::size_t>(std::max(0, Size.Y)));
  const uint64_t rows = Rows();
  for (int y = 0; y < Size.Y; ++y) {
    const auto index = static_cast<uint64_t>(Delta.Y) + static_cast<uint64_t>(y);
    if (index >= rows) break;
    shown.push_back(Decode(RowLine(index)));
  }
  return shown;
}

void TTextViewer::Draw() {
  std::vector<std::u32string> shown = ShownRows();
  // A block read for this screen found the file changed since the lines
  // above it were read: the screen shows the file as it is now, from its
  // start, never lines of both. The notice follows at once.
  if (FileOpened && Lines->Changed() && MayReadAnew() && Reopen()) {
    NoticeDue = true;
    shown = ShownRows();
  }
  const uint8_t normal = MapColor(kNormalColor);
  const uint8_t marked = MapColor(kMatchColor);
  for (int y = 0; y < Size.Y; ++y) {
    TDrawBuffer b;
    b.MoveChar(0, U' ', normal, Size.X);
    const auto index = static_cast<uint64_t>(Delta.Y) + static_cast<uint64_t>(y);
    if (static_cast<std::size_t>(y) < shown.size()) {
      const std::u32string& chars = shown[static_cast<std::size_t>(y)];
      for (int x = 0; x < Size.X; ++x) {
        const std::size_t column = static_cast<std::size_t>(Delta.X) + static_cast<std::size_t>(x);
        if (column >= chars.size()) break;
        b.MoveChar(x, chars[column], 0, 1);
        const bool inMatch = HasMatch && !InTail && Match.Line == index &&
                             static_cast<int>(column) >= Match.Column &&
                             static_cast<int>(column) < Match.Column + Match.Length;
        if (inMatch) b.PutAttribute(x, marked);
      }
    }
    WriteLine(0, y, Size.X, 1, b);
  }
}

const TPalette* TTextViewer::GetPalette() const { return &cpTextViewer; }

void TTextViewer::SetState(uint16_t aState, bool enable) {
  TScroller::SetState(aState, enable);
  if ((aState & sfExposed) == 0) return;
  if (enable) {
    SetLimit(Limit.X, Limit.Y);
    StartWork();
  } else {
    StopWork();
  }
}

bool TTextViewer::Valid(uint16_t /*command*/) { return FileOpened; }

bool TTextViewer::Pending() const {
  if (!FileOpened) return false;
  if (NoticeDue) return true;
  // A file found changed does nothing more until it is read anew.
  return !Lines->Changed() && (Lines->Indexing() || Search != nullptr);
}

void TTextViewer::Step() {
  if (NoticeDue) {
    TellChanged();
    return;
  }
  if (Lines->Indexing()) {
    Lines->Step();
    AfterIndexing();
  }
  if (Search != nullptr) SearchStep(kSearchStepBytes);
  // The drawing reads the changed file anew.
  if (Lines->Changed()) DrawView();
}

void TTextViewer::Tick(int64_t nowMs) {
  if (!FileOpened || nowMs - LastLookMs < kLookIntervalMs) return;
  LastLookMs = nowMs;
  LookAtFile();
}

void TTextViewer::AfterIndexing() {
  UpdateLimit();
  DrawView();
  NoteBudget(*this);
}

void TTextViewer::UpdateLimit() {
  // Limit still tells the rows as they were before the index grew.
  const int rowsBefore = Limit.Y;
  const int shownBefore = rowsBefore - static_cast<int>(TailStarts.size());
  const bool atEnd = Delta.Y + Size.Y >= rowsBefore;
  const bool inTailRows = InTail && Delta.Y + Size.Y > shownBefore;
  if (InTail && !TailLineKnown && Lines->IndexedBytes() >= TailStarts.front()) {
    TailFirstLine = Lines->LineAt(TailStarts.front());
    TailLineKnown = true;
  }
  if (InTail && !Lines->Indexing()) LeaveTail();
  const int rows = ClampedRows(Rows());
  int top = Delta.Y;
  // The end read backwards stays in view while the rows before it grow.
  if (inTailRows) top += rows - rowsBefore;
  if (Following && atEnd) top = rows - Size.Y;
  Delta.Y = std::max(0, std::min(top, rows - Size.Y));
  int longest = Lines->Longest();
  if (InTail) {
    for (std::size_t t = 0; t < TailStarts.size(); ++t) {
      longest = std::max(longest, RowLine(TailRow() + t).Chars());
    }
  }
  SetLimit(longest, rows);
}

void TTextViewer::LeaveTail() {
  InTail = false;
  TailStarts.clear();
  // Unless the index found the text to end before the lines read backwards
  // (a Ctrl-Z), those lines are now the index's own, at the same rows.
  if (!TailLineKnown) Delta.Y = std::max(0, ClampedRows(Lines->Count()) - Size.Y);
  TailLineKnown = false;
}

void TTextViewer::ShowEnd() {
  if (Lines->Indexing() && !Lines->IsCopy()) {
    TailStarts = Lines->LastLineStarts(static_cast<std::size_t>(std::max(1, Size.Y)), TailEnd);
    if (!TailStarts.empty() && Lines->IndexedBytes() < TailStarts.front()) {
      InTail = true;
      TailLineKnown = false;
    } else {
      TailStarts.clear();
      Lines->IndexAll();
    }
  }
  UpdateLimit();
  ScrollTo(Delta.X, std::max(0, Limit.Y - Size.Y));
}

void TTextViewer::Follow(bool on) {
  Following = on;
  if (Following) ShowEnd();
  DrawView();
}

void TTextViewer::LookAtFile() {
  switch (Lines->Look()) {
    case TTextLineCollection::TChange::None:
      break;
    case TTextLineCollection::TChange::Grew:
      UpdateLimit();
      DrawView();
      break;
    case TTextLineCollection::TChange::Replaced:
      ReadAnew();
      break;
  }
}

void TTextViewer::ReadAnew() {
  if (!Reopen()) return;
  DrawView();
  TellChanged();
}

bool TTextViewer::Reopen() {
  auto fresh = std::make_unique<TTextLineCollection>();
  if (fresh->Open(FileName, Budget) != 0) return false;
  Lines = std::move(fresh);
  Search.reset();
  HasMatch = false;
  InTail = false;
  TailStarts.clear();
  TailLineKnown = false;
  BudgetTold = false;
  Delta = TPoint{0, 0};
  Limit.Y = 0;
  UpdateLimit();
  ScrollTo(0, 0);
  return true;
}

void TTextViewer::TellChanged() {
  NoticeDue = false;
  Telling = true;
  MessageBox(*this, kFileChangedText, mfInformation | mfOKButton);
  Telling = false;
  // The next look comes a second after the notice, not at once after a
  // long one.
  NoticeClosedMs = Now();
  LastLookMs = NoticeClosedMs;
  NoteBudget(*this);
}

// A file that a read finds changed again within a second of the last notice
// waits for the next look, so that one that changes all the time leaves the
// user time between notices (to leave, say).
bool TTextViewer::MayReadAnew() const {
  return !Telling && Now() - NoticeClosedMs >= kLookIntervalMs;
}

int64_t TTextViewer::Now() const {
  const TProgram* program = Program();
  return program != nullptr ? program->NowMs() : 0;
}

std::string TTextViewer::StatusText() const {
  std::string status;
  if (Search != nullptr) {
    status = "Suche";
  } else if (FileOpened && Lines->Indexing()) {
    status = std::to_string(Lines->Percent()) + " %";
  }
  if (Following) status += status.empty() ? "folgen" : " folgen";
  return status;
}

void TTextViewer::NoteBarChange(const TEvent& event) {
  if (event.What != evBroadcast || event.Message.Info.View() != VScrollBar || VScrollBar == nullptr)
    return;
  if (event.Message.Command == cmScrollBarClicked) BarHeld = true;
  if (event.Message.Command != cmScrollBarChanged || !BarHeld) return;
  // Dragged or paged to the end before the index got there: the end is read
  // backwards, as for Ctrl-PgDn.
  const bool atEnd = VScrollBar->Value >= VScrollBar->Max;
  if (atEnd && FileOpened && Lines->Indexing() && !Lines->IsCopy() && !InTail) {
    BarHeld = false;
    ShowEnd();
  }
}

void TTextViewer::HandleEvent(TEvent& event) {
  // Any other event ends what the mouse did on the bar.
  if (event.What != evBroadcast) BarHeld = false;
  NoteBarChange(event);
  if (event.What == evKeyDown) {
    const uint16_t key = event.KeyDown.KeyCode;
    const bool busy = FileOpened && Lines->Indexing();
    if (Search != nullptr && (key == kb::Esc || key == kb::Ctrl('C'))) {
      Search.reset();
      DrawView();
      ClearEvent(event);
      return;
    }
    // Ctrl-C while the file is indexed ends the view, as Esc does.
    if (key == kb::Ctrl('C') && busy) event.KeyDown.KeyCode = kb::Esc;
    if (key == kb::CtrlPgDn && (busy || InTail)) {
      ShowEnd();
      ClearEvent(event);
      return;
    }
    const char letter = static_cast<char>(event.KeyDown.CharCode());
    if ((letter == 'f' || letter == 'F') && event.KeyDown.ScanCode() == 0) {
      Follow(!Following);
      ClearEvent(event);
      return;
    }
  }
  TScroller::HandleEvent(event);
  if (event.What != evKeyDown) return;
  if (event.KeyDown.KeyCode == kb::F7) {
    ClearEvent(event);
    AskAndFind();
  } else if (event.KeyDown.KeyCode == kb::ShiftF7) {
    ClearEvent(event);
    FindAgain();
  }
}

void TTextViewer::AskAndFind() {
  TView* top = TopView();
  TGroup* owner = top != nullptr && top->Owner != nullptr ? top->Owner : Owner;
  if (owner == nullptr) return;
  std::string what = SearchText;
  if (!AskSearchText(*owner, what) || what.empty()) return;
  SearchText = what;
  HasMatch = false;
  FindAgain();
}

void TTextViewer::FindAgain() {
  if (SearchText.empty()) {
    AskAndFind();
    return;
  }
  StartSearch(SearchText);
  if (Search != nullptr && SearchStep(kFirstSearchBytes)) DrawView();
}

namespace {}  // namespace

void TTextViewer::StartSearch(const std::string& what) {
  Search.reset();
  std::u32string needle;
  for (std::size_t pos = 0; pos < what.size();)
    needle += FoldForSearch(text::DecodeNext(what, pos));
  const uint64_t count = Lines->Count();
  if (needle.empty() || count == 0) {
    EndSearch(false);
    return;
  }
  auto s = std::make_unique<TSearch>();
  s->Filter = TSearchFilter(needle, CodePage);
  s->Needle = std::move(needle);
  s->StartLine = HasMatch
                     ? Match.Line
                     : std::min<uint64_t>(count - 1, static_cast<uint64_t>(std::max(0, Delta.Y)));
  s->FirstColumn = HasMatch ? static_cast<std::size_t>(Match.Column) + 1 : 0;
  s->Cursor = std::make_unique<TLineCursor>(*Lines, s->StartLine, Lines->LineStart(s->StartLine));
  Search = std::move(s);
}

bool TTextViewer::SearchStep(std::size_t budget) {
  TSearch& s = *Search;
  std::size_t spent = 0;
  std::string_view head;
  uint64_t line = 0;
  while (spent < budget) {
    if (!s.Filter.Empty()) SkipWhatCannotMatch(spent);
    const uint64_t before = s.Cursor->Offset();
    const bool more = s.Cursor->Next(head, line);
    spent += static_cast<std::size_t>(s.Cursor->Offset() - before) + 1;
    if (!more) {
      // The rest of the file is not indexed yet: the search waits for it;
      // in a file found changed, for it to be read anew.
      if (Lines->Indexing() || Lines->Changed()) return true;
      if (s.Wrapped) {
        EndSearch(false);
        return false;
      }
      s.Cursor = std::make_unique<TLineCursor>(*Lines, 0, 0);
      s.SafeUntil = 0;
      s.SkipTo = {};
      s.Wrapped = true;
      continue;
    }
    if (s.Wrapped && line > s.StartLine) {
      EndSearch(false);
      return false;
    }
    if (!s.Filter.MayHold(head)) continue;
    const std::size_t from = !s.Wrapped && line == s.StartLine ? s.FirstColumn : 0;
    const std::size_t at = Folded(Decode(KeepFirstChars(head))).find(s.Needle, from);
    if (at != std::u32string::npos) {
      Match = TTextMatch{static_cast<std::size_t>(line), static_cast<int>(at),
                         static_cast<int>(s.Needle.size())};
      HasMatch = true;
      EndSearch(true);
      return false;
    }
  }
  return true;
}

// Up to the next place in the piece ahead that holds what the filter looks
// for, no line can match: the search goes on from the index's last
// checkpoint before it, without looking at the lines in between.
void TTextViewer::SkipWhatCannotMatch(std::size_t& spent) {
  TSearch& s = *Search;
  const uint64_t at = s.Cursor->Offset();
  if (at >= s.SafeUntil) {
    s.SafeUntil = at + s.Filter.Skippable(s.Cursor->Ahead());
    s.SkipTo = s.SafeUntil > at ? Lines->CheckpointBefore(s.SafeUntil - 1) : TCheckpoint{};
  }
  const TCheckpoint to = s.SkipTo;
  if (to.Offset <= at) return;
  // Not past the line the search started from, once it went round.
  if (s.Wrapped && to.Line > s.StartLine) return;
  spent += static_cast<std::size_t>(to.Offset - at);
  s.Cursor->SkipTo(to.Line, to.Offset);
}

void TTextViewer::EndSearch(bool found) {
  Search.reset();
  if (found) {
    if (InTail) {
      InTail = false;
      TailStarts.clear();
      TailLineKnown = false;
      UpdateLimit();
    }
    ShowMatch();
  } else if (!Quiet) {
    MessageBox(*this, "nicht gefunden", mfInformation | mfOKButton);
  }
  DrawView();
}

bool TTextViewer::FindNext(const std::string& what) {
  Quiet = true;
  HasMatch = HasMatch && what == SearchText;
  StartSearch(what);
  while (Search != nullptr) {
    if (!SearchStep(std::numeric_limits<std::size_t>::max())) continue;
    // The file changed under the search: it ends without a match, and the
    // drawing reads the file anew.
    if (Lines->Changed())
      Search.reset();
    else
      Lines->Step();
  }
  Quiet = false;
  return HasMatch;
}

// Scrolls only as far as needed to bring the whole match into view.
void TTextViewer::ShowMatch() {
  BarHeld = false;
  TPoint d = Delta;
  const auto line = static_cast<int>(Match.Line);
  if (line < d.Y || line >= d.Y + Size.Y) d.Y = line - Size.Y / 2;
  if (Match.Column < d.X || Match.Column + Match.Length > d.X + Size.X)
    d.X = std::max(0, Match.Column + Match.Length - Size.X);
  if (Match.Column < d.X) d.X = Match.Column;
  ScrollTo(std::max(0, d.X), std::max(0, d.Y));
  DrawView();
}
