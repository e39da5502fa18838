#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The forms in which qzdbf writes a table's records.
enum class TDbfFormat {
  Lines,  // the view's lines
  Csv,    // RFC 4180: commas, CRLF, quotes where needed, quotes doubled
  Tsv,    // tabs; tab, line feed, carriage return and backslash escaped
  Json,   // one array of objects keyed by field name
};

// The format a name (csv, tsv, json, lines) stands for.
std::optional<TDbfFormat> DbfFormatNamed(std::string_view name);

// One record in a row format (CSV or TSV), line end included.
void AppendCsvRow(std::string& out, const std::vector<std::string>& values);
void AppendTsvRow(std::string& out, const std::vector<std::string>& values);

// A record as a JSON object; keys and values are valid UTF-8.
void AppendJsonObject(std::string& out, const std::vector<std::string>& keys,
                      const std::vector<std::string>& values);
