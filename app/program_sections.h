#pragma once

#include "script/loader.h"

// Every section type of the program with its keys and its reader: what
// qzapp loads and what qzcheck checks against.
TSectionTable ProgramSectionTable();
