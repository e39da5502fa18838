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

// One row of texts (the titles) in a row format (CSV or TSV), line end
// included.
void AppendCsvRow(std::string& out, const std::vector<std::string>& values);
void AppendTsvRow(std::string& out, const std::vector<std::string>& values);

// One record, given as a line of TDbfLineForm::Values, in a row format.
// Values are written from the line itself: no copy of them is made.
void AppendCsvRecord(std::string& out, std::string_view valuesLine);
void AppendTsvRecord(std::string& out, std::string_view valuesLine);

// Records as JSON objects keyed by the columns' titles, which are encoded
// once; keys and values are valid UTF-8.
class TDbfJsonObjects {
 public:
  explicit TDbfJsonObjects(const std::vector<std::string>& keys);
  // The record of a line of TDbfLineForm::Values as one object.
  void Append(std::string& out, std::string_view valuesLine) const;

 private:
  std::vector<std::string> Keys;  // each as "KEY": in JSON
};
