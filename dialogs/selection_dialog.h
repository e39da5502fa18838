#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "script/script_object.h"
#include "script/script_schema.h"

class TScriptReader;
class TLoadContext;

class TListBox;

// The entry texts of a selection in script order, duplicates kept.
using TEntryCollection = std::vector<std::string>;

// Pressing OK (or Enter) runs the object of the focused entry.
inline constexpr uint16_t cmRunEntry = 1000;

// A choice list: entry k runs the object whose number is in command slot k.
// The dialog stays open while and after an entry runs; "~Z~urück" or Esc
// closes it. The list keeps its focused entry between executions.
class TSelectionDialog : public TScriptObject {
 public:
  // entries: the entry texts joined with "|".
  TSelectionDialog(TScriptHost& host, const TRect& bounds, std::string_view title,
                   std::string_view entries);

  uint16_t Execute() override;
  void HandleEvent(TEvent& event) override;
  // Left before any entry ran, the selection was cancelled; after an entry
  // ran, leaving it is its normal end.
  TOutcome Outcome(uint16_t result) const override;

  TListBox* List = nullptr;

 private:
  void RunFocusedEntry();

  bool RanEntry = false;
};

// The keys of SELECTION, as its reader takes them.
extern const TSectionSpec kSelectionSection;
// The reader of SELECTION sections: SIZE, NR, TITEL and ENTRY lines. A
// section without ENTRY lines creates nothing.
void LoadSelection(TScriptReader& reader, TLoadContext& ctx);

// Splits "a|b|c" into its parts; k separators give k + 1 entries.
TEntryCollection SplitEntries(std::string_view entries);
