/*
 * Turns a table into finished lines and shows them in a dialog with a list, two scroll bars, a
 * closing button and an optional title row. The dialog's constructor does this in order: it parses
 * columns and conditions, opens the table, builds lines and notice, then places the views. List
 * and title row are given the same horizontal bar, so a key that shifts the list redraws both. If
 * the table fails to open, the dialog is still built, without lines, so callers check Opened
 * first.
 */
#include "viewers/dbf_view_dialog.h"

#include <algorithm>

#include "framework/button.h"
#include "framework/long_work.h"
#include "framework/scroll_bar.h"
#include "platform/text.h"
#include "viewers/dbf_header_view.h"

namespace {

constexpr int kPageStep = 10;

TRect OrEmpty(const TRect& r) { return r.Empty() ? TRect() : r; }

// The new value of the bar for a horizontal key, or -1 for other keys.
int ShiftedValue(const TScrollBar& bar, uint16_t key) {
  // The distance left is compared with the step, so the result stops at the bar's ends: at value 4
  // with Min 0 and PgStep 10, 4 > 10 fails and Ctrl-Left gives 0.
  switch (key) {
    case kb::Left:
      return bar.Value - bar.Min > bar.ArStep ? bar.Value - bar.ArStep : bar.Min;
    case kb::Right:
      return bar.Max - bar.Value > bar.ArStep ? bar.Value + bar.ArStep : bar.Max;
    case kb::CtrlLeft:
      return bar.Value - bar.Min > bar.PgStep ? bar.Value - bar.PgStep : bar.Min;
    case kb::CtrlRight:
      return bar.Max - bar.Value > bar.PgStep ? bar.Value + bar.PgStep : bar.Max;
    default:
      return -1;
  }
}

}  // namespace

TDbfViewLayout DbfViewLayout(int w, int h, bool header) {
  TDbfViewLayout l;
  const int top = header ? 3 : 2;
  // In a dialog too low for it, the title row gives way: at h = 7 it would run from 2 to 2, which
  // OrEmpty turns into a default rectangle. At h = 8 it keeps its row while the list, from 3 to 3,
  // is empty.
  if (header) l.Header = OrEmpty(TRect(3, 2, w - 4, std::min(3, h - 5)));
  l.List = OrEmpty(TRect(3, top, w - 4, h - 5));
  l.VScrollBar = OrEmpty(TRect(w - 4, top, w - 3, h - 5));
  l.HScrollBar = OrEmpty(TRect(3, h - 5, w - 4, h - 4));
  TRect button(3, h - 3, w - 4, h - 1);
  while (button.Width() > 15) button.Grow(-1, 0);
  l.Button = OrEmpty(button);
  return l;
}

TDbfListViewer::TDbfListViewer(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar,
                               int totalWidth)
    : TListViewer(bounds, 1, hScrollBar, vScrollBar), TotalWidth(totalWidth) {
  if (HScrollBar != nullptr) HScrollBar->SetParams(0, 0, totalWidth, kPageStep, 1);
  SetRange(0);
}

std::string TDbfListViewer::GetText(int item, int maxChars) {
  // Items is null until the first NewList.
  if (Items == nullptr || item < 0 || static_cast<std::size_t>(item) >= Items->Count() ||
      maxChars <= 0)
    return {};
  return text::CutChars(Items->At(static_cast<std::size_t>(item)),
                        static_cast<std::size_t>(maxChars));
}

void TDbfListViewer::NewList(const TDbfLines* lines) {
  Items = lines;
  SetRange(lines != nullptr ? static_cast<int>(lines->Count()) : 0);
  if (Range > 0) FocusItem(0);
  DrawView();
}

// The value goes into the bar as it is, without telling anyone: the list
// and the bar draw themselves anew.
void TDbfListViewer::HandleEvent(TEvent& event) {
  TListViewer::HandleEvent(event);
  if (event.What != evKeyDown || HScrollBar == nullptr) return;
  const int value = ShiftedValue(*HScrollBar, event.KeyDown.KeyCode);
  // -1 can mean "not a shifting key" only because the constructor gives the bar a minimum of 0.
  if (value < 0) return;
  HScrollBar->Value = value;
  DrawView();
  HScrollBar->DrawView();
  if (Header != nullptr) Header->DrawView();
  ClearEvent(event);
}

TDbfViewDialog::TDbfViewDialog(const TRect& bounds, std::string_view fileName,
                               std::string_view fieldList, std::string_view condList,
                               const TDbfViewOptions& options, std::size_t memoryBudget,
                               TLongWork* work)
    : TDialog(bounds, fileName),
      Columns(ParseColumns(fieldList)),
      Conditions(ParseConditions(condList)),
      CondText(condList) {
  TDbfTable table;
  IsOpened = table.Open(fileName, options.CodePage);
  // Must come before the lines are built: until then memo fields yield block numbers, which would
  // end up in the lines.
  if (IsOpened && options.Memo) table.ShowMemos(kViewMemoBytes);
  if (IsOpened) {
    TUncancelledWork uncancelled;
    // Without a caller's work object a local one stands in, so the builder gets a poller either
    // way.
    TLongWork& poller = work != nullptr ? *work : uncancelled;
    const TLongWorkScope scope(poller, fileName);
    Result = BuildDbfLines(table, Columns.Columns, Conditions, options.Order, memoryBudget, Lines,
                           &poller);
    NoticeText = MissingRecordsText(table, fileName);
    const std::string incomplete = IncompleteText(Result, fileName, Lines.Count());
    if (!NoticeText.empty() && !incomplete.empty()) NoticeText += ' ';
    NoticeText += incomplete;
  }

  const TDbfViewLayout l = DbfViewLayout(bounds.Width(), bounds.Height(), options.Header);
  // The bars come first because the title row and the list take pointers to them.
  auto* vBar = Insert(std::make_unique<TScrollBar>(l.VScrollBar));
  auto* hBar = Insert(std::make_unique<TScrollBar>(l.HScrollBar));
  if (options.Header)
    Header = Insert(std::make_unique<TDbfHeaderView>(
        l.Header, IsOpened ? DbfHeaderLine(table, Columns.Columns) : std::string(), hBar));
  List = Insert(std::make_unique<TDbfListViewer>(l.List, hBar, vBar, Columns.TotalWidth));
  List->Header = Header;
  List->NewList(&Lines);
  Insert(std::make_unique<TButton>(l.Button, "~Z~urück", cmCancel, bfDefault));
  SelectNext(false);
}
