/*
 * Starts from the standard section table and has the dialogs, commands and viewers register their
 * readers in it.
 */
#include "app/program_sections.h"

#include "commands/register_commands.h"
#include "dialogs/register_dialogs.h"
#include "viewers/register_viewers.h"

TSectionTable ProgramSectionTable() {
  TSectionTable table = StandardSectionTable();
  RegisterDialogReaders(table);
  RegisterCommandReaders(table);
  RegisterViewerReaders(table);
  return table;
}
