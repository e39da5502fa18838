#pragma once

#include <string>
#include <vector>

#include "app/checker/check_report.h"
#include "app/checker/checked_section.h"

// The column list FIELD and the condition list COND of a DBFVIEW, read as
// the view reads them: where the view would read something else than the
// text seems to say, the checker says so. With the table's field names at
// hand, names the table lacks are reported too.
void CheckFieldList(const TKeyLine& field, const std::vector<std::string>* tableFields,
                    TCheckReport& report);
void CheckCondList(const TKeyLine& cond, const std::vector<std::string>* tableFields,
                   TCheckReport& report);
