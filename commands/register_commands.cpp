/*
 * Pairs the DOS and BATCH key specs with the functions that read them.
 */
#include "commands/register_commands.h"

#include "commands/batch.h"
#include "commands/dos_command.h"

void RegisterCommandReaders(TSectionTable& table) {
  table.Register(kDosSection, LoadDos);
  table.Register(kBatchSection, LoadBatch);
}
