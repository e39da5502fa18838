#pragma once

class TSectionTable;

// Enters the readers of SELECTION, INFO and INPUTBOX sections.
void RegisterDialogReaders(TSectionTable& table);
