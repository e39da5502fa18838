#pragma once

#include <string_view>

#include "framework/view.h"
#include "script/variables.h"

// Stores a name that the user picked in variable varIndex, marked as a name
// so that commands get it escaped. A number outside 0 to 100 stores
// nothing. A name longer than a variable holds is never cut, since a cut
// name would name another file: the user is told and the variable keeps its
// value. So is a name that holds a control character, with the framework
// dialogs' message, in from's program. Returns true when the variable was written.
bool StorePickedName(const TView& from, TVariables& vars, int varIndex, std::string_view name,
                     TVarKind kind);
