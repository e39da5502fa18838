#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "script/script_object.h"
#include "script/script_schema.h"
#include "viewers/dbf_view_dialog.h"

class TScriptReader;
class TLoadContext;

// A DBFVIEW of the script: shows a table's records as lines of the chosen
// columns, filtered by the conditions and sorted if asked. Each execution
// builds a fresh view; without a file name it asks for one each time.
class TDbfViewObject : public TScriptObject {
 public:
  TDbfViewObject(TScriptHost& host, const TRect& bounds, std::string_view fileName,
                 std::string_view fieldList, std::string_view condList,
                 const TDbfViewOptions& options = {});

  uint16_t Execute() override;
  // Closing it is its normal end: it never stops a batch.
  TOutcome Outcome(uint16_t /*result*/) const override { return TOutcome::Done; }

  std::string FileName;
  std::string FieldList;  // as written: %%n are expanded at each execution
  TRect ViewBounds;
  std::string CondList;
  TDbfViewOptions Options;
  // How many bytes the lines of one view may take.
  std::size_t MemoryBudget;
};

// The title and input label of the file dialog for a DBFVIEW without FILE.
inline constexpr std::string_view kDbfFileDialogTitle = "Datei anzeigen";
inline constexpr std::string_view kDbfFileDialogLabel = "Dateiname :";

// The keys of DBFVIEW, as its reader takes them.
extern const TSectionSpec kDbfViewSection;
// The reader of DBFVIEW sections: NR, SIZE, FIELD, SORT, COND, FILE,
// CODEPAGE (a code page by number for tables that name none or the wrong
// one), HEADER (a row of column titles) and MEMO (memo texts in place of
// block numbers).
void LoadDbfView(TScriptReader& reader, TLoadContext& ctx);
