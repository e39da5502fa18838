#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TDbfRecordValues;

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

// One record in a row format: given as a line of TDbfLineForm::Values, or
// as the values of the record a walk is at. Values are written from where
// they lie: no copy of them is made.
void AppendCsvRecord(std::string& out, std::string_view valuesLine);
void AppendTsvRecord(std::string& out, std::string_view valuesLine);
void AppendCsvRecord(std::string& out, TDbfRecordValues& values);
void AppendTsvRecord(std::string& out, TDbfRecordValues& values);

// Records as JSON objects keyed by the columns' titles, which are encoded
// once; keys and values are valid UTF-8.
class TDbfJsonObjects {
 public:
  explicit TDbfJsonObjects(const std::vector<std::string>& keys);
  // The record of a line of TDbfLineForm::Values as one object.
  void Append(std::string& out, std::string_view valuesLine) const;
  void Append(std::string& out, TDbfRecordValues& values) const;

 private:
  template <typename Values>
  void AppendObject(std::string& out, Values&& values) const;

  std::vector<std::string> Keys;  // each as "KEY": in JSON
};
