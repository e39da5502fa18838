/*
 * Ties each viewer section's key list to the function that loads it.
 */
#include "viewers/register_viewers.h"

#include "script/loader.h"
#include "viewers/dbf_view_object.h"
#include "viewers/list_object.h"

void RegisterViewerReaders(TSectionTable& table) {
  table.Register(kListSection, LoadList);
  table.Register(kDbfViewSection, LoadDbfView);
}
