#pragma once

#include "script/loader.h"

// Enters the readers of the acting objects (DOS, BATCH) into the table.
void RegisterCommandReaders(TSectionTable& table);
