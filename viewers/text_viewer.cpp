#include "viewers/text_viewer.h"

#include <algorithm>
#include <limits>

#include "framework/message_box.h"
#include "framework/scroll_bar.h"
#include "viewers/open_failure.h"
#include "viewers/search_dialog.h"

namespace {

// Normal and selected text as in every scroller, and the marked match in the
// colour of a focused list entry: in the dialog's colours, which this window
// has, the scroller's own two entries look alike.
const TPalette cpTextViewer = {6, 7, 27};
constexpr uint8_t kNormalColor = 1;
constexpr uint8_t kMatchColor = 3;

// Upper-case letters of ASCII and Latin-1 (À to Þ, without ×) fold to lower
// case, so that a search for "ärger" finds "Ärger".
char32_t Fold(char32_t c) {
  if (c >= U'A' && c <= U'Z') return c + 32;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
  return c;
}

std::u32string Folded(std::u32string s) {
  std::transform(s.begin(), s.end(), s.begin(), Fold);
  return s;
}

// Groups the digits by thousands with dots, as German texts do.
std::string GermanNumber(std::size_t n) {
  std::string digits = std::to_string(n);
  for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3)
    digits.insert(static_cast<std::size_t>(i), ".");
  return digits;
}

}  // namespace

std::string OnlyFirstLinesText(std::size_t lines) {
  return "Die Datei ist zu groß für den Speicher. Es werden nur die ersten " + GermanNumber(lines) +
         " Zeilen angezeigt.";
}

TTextViewer::TTextViewer(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar,
                         const std::string& fileName, int codePage, std::size_t budget)
    : TScroller(bounds, hScrollBar, vScrollBar), CodePage(codePage), Budget(budget) {
  GrowMode = gfGrowHiX | gfGrowHiY;
  LoadLines(fileName);
}

void TTextViewer::LoadLines(const std::string& fileName) {
  FileOpened = true;
  Lines = TTextLineCollection();
  HasMatch = false;
  if (LoadTextFile(fileName, Budget, Lines) != 0) {
    MessageBox(CannotOpenText(fileName), mfError | mfOKButton);
    FileOpened = false;
  } else if (!Lines.Complete()) {
    MessageBox(OnlyFirstLinesText(Lines.Count()), mfInformation | mfOKButton);
  }
  // Set directly: the bars learn them once the viewer is shown.
  Limit = TPoint{Lines.Longest(), static_cast<int>(std::min<std::size_t>(
                                      Lines.Count(), std::numeric_limits<int>::max()))};
}

std::u32string TTextViewer::LineChars(std::size_t i) {
  std::u32string chars;
  const TKeptLine line = Lines.Line(i);
  if (line.Utf8) {
    for (std::size_t pos = 0; pos < line.Bytes.size();) chars += text::DecodeNext(line.Bytes, pos);
  } else {
    CodePage.Decode(line.Bytes, chars);
  }
  return chars;
}

void TTextViewer::Draw() {
  const uint8_t normal = MapColor(kNormalColor);
  const uint8_t marked = MapColor(kMatchColor);
  for (int y = 0; y < Size.Y; ++y) {
    TDrawBuffer b;
    b.MoveChar(0, U' ', normal, Size.X);
    const auto index = static_cast<std::size_t>(Delta.Y) + static_cast<std::size_t>(y);
    if (index < Lines.Count()) {
      const std::u32string chars = LineChars(index);
      for (int x = 0; x < Size.X; ++x) {
        const std::size_t column = static_cast<std::size_t>(Delta.X) + static_cast<std::size_t>(x);
        if (column >= chars.size()) break;
        b.MoveChar(x, chars[column], 0, 1);
        const bool inMatch = HasMatch && Match.Line == index &&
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
  if (enable && (aState & sfExposed) != 0) SetLimit(Limit.X, Limit.Y);
}

bool TTextViewer::Valid(uint16_t /*command*/) { return FileOpened; }

void TTextViewer::HandleEvent(TEvent& event) {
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
  if (!FindNext(SearchText)) MessageBox("nicht gefunden", mfInformation | mfOKButton);
}

bool TTextViewer::FindNext(const std::string& what) {
  std::u32string needle;
  for (std::size_t pos = 0; pos < what.size();) needle += Fold(text::DecodeNext(what, pos));
  const std::size_t count = Lines.Count();
  if (needle.empty() || count == 0) return false;
  const std::size_t start =
      HasMatch ? Match.Line : std::min(count - 1, static_cast<std::size_t>(std::max(0, Delta.Y)));
  const std::size_t from = HasMatch ? static_cast<std::size_t>(Match.Column) + 1 : 0;
  // Down to the end, then from the top round to the start line again.
  for (std::size_t n = 0; n <= count; ++n) {
    const std::size_t line = (start + n) % count;
    const std::size_t at = Folded(LineChars(line)).find(needle, n == 0 ? from : 0);
    if (at == std::u32string::npos) continue;
    Match = TTextMatch{line, static_cast<int>(at), static_cast<int>(needle.size())};
    HasMatch = true;
    ShowMatch();
    return true;
  }
  return false;
}

// Scrolls only as far as needed to bring the whole match into view.
void TTextViewer::ShowMatch() {
  TPoint d = Delta;
  const auto line = static_cast<int>(Match.Line);
  if (line < d.Y || line >= d.Y + Size.Y) d.Y = line - Size.Y / 2;
  if (Match.Column < d.X || Match.Column + Match.Length > d.X + Size.X)
    d.X = std::max(0, Match.Column + Match.Length - Size.X);
  if (Match.Column < d.X) d.X = Match.Column;
  ScrollTo(std::max(0, d.X), std::max(0, d.Y));
  DrawView();
}
