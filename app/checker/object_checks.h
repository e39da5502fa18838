#pragma once

#include <vector>

#include "app/checker/check_report.h"
#include "app/checker/checked_section.h"

// Checks across the objects of a script: numbers used twice, menu and
// selection entries and batch items that name no object, selections and
// batches that reach themselves, variables used but never set, and free
// text that goes into a command unescaped.
void CheckObjects(const std::vector<TCheckedSection>& sections, TCheckReport& report);
