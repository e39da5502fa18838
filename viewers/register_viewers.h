#pragma once

class TSectionTable;

// Enters the readers of the viewer sections (LIST, DBFVIEW).
void RegisterViewerReaders(TSectionTable& table);
