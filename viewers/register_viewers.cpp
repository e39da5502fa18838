#include "viewers/register_viewers.h"

#include "script/loader.h"
#include "viewers/list_object.h"

void RegisterViewerReaders(TSectionTable& table) { table.Register("LIST", LoadList); }
