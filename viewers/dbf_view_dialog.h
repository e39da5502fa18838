#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/dialog.h"
#include "framework/list_viewer.h"
#include "viewers/dbf_columns.h"
#include "viewers/dbf_line_builder.h"
#include "viewers/dbf_lines.h"
#include "viewers/dbf_table.h"

class TLongWork;
class TScrollBar;

// The list of a table view: one column of finished lines, shifted left by
// the horizontal bar's value. Left/Right move it by 1, Ctrl-Left and
// Ctrl-Right by 10, within 0 to the total width.
class TDbfListViewer : public TListViewer {
 public:
  TDbfListViewer(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar,
                 int totalWidth);

  void HandleEvent(TEvent& event) override;
  std::string GetText(int item, int maxChars) override;
  // Shows these lines (which the caller keeps) and focuses the first.
  void NewList(const TDbfLines* lines);

  const TDbfLines* Items = nullptr;
  int TotalWidth;
  // The column titles, drawn anew when a key shifts the list; may be null.
  TView* Header = nullptr;
};

// How a view shows its table, beside its columns and conditions.
struct TDbfViewOptions {
  TDbfOrder Order = TDbfOrder::Records;
  // A row of column titles above the list.
  bool Header = false;
  // 0 takes the table's own.
  int CodePage = 0;
  // Memo fields show their texts, not their block numbers.
  bool Memo = false;
};

// The view of a table: built whole on construction (the table read once,
// every line made, work polled between pieces of records), then a list
// with a vertical and a horizontal bar and "~Z~urück", and with Header a
// row of column titles above the list. The title is the file name as given.
class TDbfViewDialog : public TDialog {
 public:
  // memoryBudget caps the lines' bytes.
  TDbfViewDialog(const TRect& bounds, std::string_view fileName, std::string_view fieldList,
                 std::string_view condList, const TDbfViewOptions& options,
                 std::size_t memoryBudget, TLongWork* work = nullptr);

  // False when the table could not be opened: then there are no lines.
  bool Opened() const { return IsOpened; }
  TDbfBuildResult BuildResult() const { return Result; }
  // What the user is told before the view shows: records the header
  // announces but the file lacks, and a view left incomplete. Empty when
  // there is nothing to tell.
  const std::string& Notice() const { return NoticeText; }

  TDbfColumns Columns;
  std::vector<TDbfCondition> Conditions;
  std::string CondText;
  TDbfLines Lines;
  TDbfListViewer* List = nullptr;
  TView* Header = nullptr;  // null without a title row

 private:
  bool IsOpened = false;
  TDbfBuildResult Result = TDbfBuildResult::Complete;
  std::string NoticeText;
};

// The rectangles of the view's parts in dialog coordinates, for a dialog of
// width w and height h; with a title row the list starts one row lower.
struct TDbfViewLayout {
  TRect Header, List, VScrollBar, HScrollBar, Button;
};
TDbfViewLayout DbfViewLayout(int w, int h, bool header = false);
