/*
 * Opens the table for this one call and copies its names in FieldList order; no fields gives an
 * empty list, not nullopt.
 */
#include "app/checker/table_fields.h"

#include "viewers/dbf_table.h"

std::optional<std::vector<std::string>> ReadTableFields(const std::string& path) {
  TDbfTable table;
  if (!table.Open(path)) return std::nullopt;
  std::vector<std::string> names;
  for (const TDbfField& field : table.FieldList()) names.push_back(field.Name);
  return names;
}
