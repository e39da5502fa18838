#include "dialogs/selection_dialog.h"

#include <array>
#include <memory>

#include "dialogs/button_row.h"
#include "framework/button.h"
#include "framework/list_viewer.h"
#include "framework/scroll_bar.h"
#include "platform/text.h"
#include "script/loader.h"
#include "script/text_tools.h"

TEntryCollection SplitEntries(std::string_view entries) {
  TEntryCollection items;
  for (;;) {
    const std::size_t bar = entries.find('|');
    items.emplace_back(entries.substr(0, bar));
    if (bar == std::string_view::npos) return items;
    entries.remove_prefix(bar + 1);
  }
}

namespace {

// The list: four columns in from the sides, from row 2 to four rows above
// the bottom, one column left free on the right for the scroll bar.
TRect ListRect(int w, int h) {
  TRect r(0, 0, w, h);
  r.Grow(-4, -3);
  r.Move(0, -1);
  r.B.X -= 1;
  return r.Empty() ? TRect() : r;
}

TRect ScrollBarRect(int w, int h) {
  const TRect r(w - 5, 2, w - 4, h - 4);
  return r.Empty() ? TRect() : r;
}

}  // namespace

TSelectionDialog::TSelectionDialog(TScriptHost& host, const TRect& bounds, std::string_view title,
                                   std::string_view entries)
    : TScriptObject(host, bounds, title) {
  const int w = bounds.Width();
  const int h = bounds.Height();
  auto* bar = Insert(std::make_unique<TScrollBar>(ScrollBarRect(w, h)));
  List = Insert(std::make_unique<TListBox>(ListRect(w, h), 1, bar));
  List->NewList(SplitEntries(entries));
  const TButtonRow row = ButtonRow(w, h);
  Insert(std::make_unique<TButton>(row.First, "~O~K", cmRunEntry, bfDefault));
  Insert(std::make_unique<TButton>(row.Second, "~Z~urück", cmCancel, bfNormal));
  SelectNext(false);
}

uint16_t TSelectionDialog::Execute() {
  RanEntry = false;
  return TScriptObject::Execute();
}

TOutcome TSelectionDialog::Outcome(uint16_t result) const {
  return RanEntry ? TOutcome::Done : TScriptObject::Outcome(result);
}

void TSelectionDialog::HandleEvent(TEvent& event) {
  TScriptObject::HandleEvent(event);
  if (event.What == evCommand && event.Message.Command == cmRunEntry) {
    RunFocusedEntry();
    ClearEvent(event);
  }
}

// Only the first 100 entries have a slot; an entry beyond them does nothing.
// The host skips empty slots, numbers outside the table and objects that
// are already executing.
void TSelectionDialog::RunFocusedEntry() {
  TListBoxRec rec;
  List->GetData(rec);
  const int slot = rec.Selection + 1;
  if (slot < 1 || slot > kCommandSlots || List->Range == 0) return;
  RanEntry = true;
  Host.ExecuteObject(Command(slot));
}

// The entry texts are joined into one list text of at most 255 characters,
// each followed by "|"; the numbers go into the command slots in order.
namespace {

// A list calls at most one object per command slot.
constexpr TKeySpec kListEntryKey{.Name = "ENTRY",
                                 .Form = TValueForm::Entry,
                                 .Repeatable = true,
                                 .MaxItems = TScriptObject::kCommandSlots};
constexpr std::array kSelectionKeys{kSizeKey, kNrKey, kTitleKey, kListEntryKey};

}  // namespace

const TSectionSpec kSelectionSection{"SELECTION", kSelectionKeys};

void LoadSelection(TScriptReader& reader, TLoadContext& ctx) {
  TCommonKeys common(ctx);
  std::string list;
  std::vector<int> numbers;
  ReadSectionLines(reader, kSelectionSection, [&](std::string_view key, std::string_view value) {
    if (!common.Read(key, value) && key == kListEntryKey.Name) {
      const TEntry entry = ReadEntry(value);
      list = text::Cut(list + entry.Text + "|");
      numbers.push_back(entry.Number);
    }
  });
  if (list.empty()) return;
  list = text::CutChars(list, text::CharCount(list) - 1);
  auto dialog = std::make_unique<TSelectionDialog>(ctx.Host(), common.Bounds, common.Title, list);
  for (std::size_t k = 0; k < numbers.size(); ++k)
    dialog->SetCommand(static_cast<int>(k) + 1, numbers[k]);
  ctx.StoreObject(common.Nr, std::move(dialog));
}
