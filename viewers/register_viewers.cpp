#include "viewers/register_viewers.h"

#include "script/loader.h"

void RegisterViewerReaders(TSectionTable& /*table*/) {}
