/*
 * Checks the csv, tsv and json writers, first on hand-made records, then on a table that goes the
 * whole way: built in memory, written to a scratch file, opened, turned into sorted lines of
 * values, split again and exported. A record reaches the writers either as one line, in which a
 * NUL ends each value, or as a vector of values, and both must give the same bytes.
 */
#include "viewers/dbf_export.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/scratch_dir.h"
#include "tests/viewers/dbf_builder.h"
#include "viewers/dbf_line_builder.h"
#include "viewers/dbf_table.h"

namespace {

// A memory budget of 2^40 bytes, far more than these tables need, so that building never stops for
// lack of room.
constexpr std::size_t kNoLimit = std::size_t{1} << 40;

// Csv quotes a value that holds a comma, quote, CR or LF and doubles its quotes, while tab and
// backslash stay bare. Tsv never quotes but writes tab, CR, LF and backslash as two-character
// escapes. Json escapes 0x1B but leaves 0x7F as it is.
TEST(DbfExport, RowFormatsQuoteAndEscapeWhatTheyMust) {
  struct {
    std::vector<std::string> values;
    std::string csv, tsv, json;
  } const cases[] = {
      {{"Meier", "Berlin"}, "Meier,Berlin\r\n", "Meier\tBerlin\n", R"({"A":"Meier","B":"Berlin"})"},
      {{"a,b", "sagt \"ja\""},
       "\"a,b\",\"sagt \"\"ja\"\"\"\r\n",
       "a,b\tsagt \"ja\"\n",
       R"({"A":"a,b","B":"sagt \"ja\""})"},
      {{"1\n2\r", "T\tab\\"},
       "\"1\n2\r\",T\tab\\\r\n",
       "1\\n2\\r\tT\\tab\\\\\n",
       R"({"A":"1\n2\r","B":"T\tab\\"})"},
      {{"a\rb", "c\nd"}, "\"a\rb\",\"c\nd\"\r\n", "a\\rb\tc\\nd\n", R"({"A":"a\rb","B":"c\nd"})"},
      {{"", "\x1b\x7f"}, ",\x1b\x7f\r\n", "\t\x1b\x7f\n", "{\"A\":\"\",\"B\":\"\\u001b\x7f\"}"},
      {{"Müller", "ß"}, "Müller,ß\r\n", "Müller\tß\n", R"({"A":"Müller","B":"ß"})"},
  };
  const TDbfJsonObjects objects({"A", "B"});
  for (const auto& c : cases) {
    // The records come as lines of values, the titles as texts.
    const std::string line = c.values[0] + '\0' + c.values[1] + '\0';
    std::string csv, tsv, json, csvRow, tsvRow;
    AppendCsvRecord(csv, line);
    AppendTsvRecord(tsv, line);
    objects.Append(json, line);
    AppendCsvRow(csvRow, c.values);
    AppendTsvRow(tsvRow, c.values);
    EXPECT_EQ(csv, c.csv);
    EXPECT_EQ(tsv, c.tsv);
    EXPECT_EQ(json, c.json);
    EXPECT_EQ(csvRow, c.csv);
    EXPECT_EQ(tsvRow, c.tsv);
  }
  // A line without bytes has no values at all: csv gives just the row end, and json an empty
  // object although two titles are set.
  std::string empty;
  AppendCsvRecord(empty, "");
  objects.Append(empty, "");
  EXPECT_EQ(empty, "\r\n{}");
  EXPECT_EQ(DbfFormatNamed("csv"), TDbfFormat::Csv);
  EXPECT_EQ(DbfFormatNamed("CSV"), std::nullopt);
  EXPECT_EQ(DbfFormatNamed(""), std::nullopt);
}

// Whole values, trailing blanks dropped, NUL bytes and the escape byte
// inside them kept; sorting orders by the values and keeps equal records
// once; fields of one name stay apart.
TEST(DbfExport, ValueLinesHoldWholeValuesInTheirOrder) {
  TDbfBuilder b;
  b.Field("NAME", 30).Field("X", 3).Field("NAME", 4);
  b.Row({"Ein sehr langer Name", "a", "1"})
      .Row({std::string("N\0L\1", 4), "", "2"})
      .Row({"Ein", "b", "3"})
      .Row({"Ein", "b", "3"})
      .Row({"Ein sehr langer Name", "a", "1"});
  // Declared before the table, so it is destroyed after it and the file outlives its reader.
  TScratchDir dir;
  TDbfTable table;
  ASSERT_TRUE(table.Open(dir.Write("t.dbf", b.Bytes())));
  const std::vector<TDbfColumn> columns = AllFieldColumns(table);
  TDbfLines lines;
  // Byte order also drops repeats, so five records leave three lines. "Ein" comes before "Ein sehr
  // langer Name" because the NUL that ends it sorts below a blank.
  ASSERT_EQ(BuildDbfLines(table, columns, {}, TDbfOrder::Bytes, kNoLimit, lines, nullptr,
                          TDbfLineForm::Values),
            TDbfBuildResult::Complete);
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> values;
  for (std::size_t i = 0; i < lines.Count(); ++i) {
    // The same vector serves every line, so each call has to replace the values of the line
    // before.
    SplitValues(lines.At(i), values);
    rows.push_back(values);
  }
  const std::vector<std::vector<std::string>> expected = {
      {"Ein", "b", "3"},
      {"Ein sehr langer Name", "a", "1"},
      {std::string("N\0L\1", 4), "", "2"},
  };
  EXPECT_EQ(rows, expected);
  // The exports write the escaped bytes as they were.
  std::string csv, json;
  AppendCsvRecord(csv, lines.At(2));
  TDbfJsonObjects({"NAME", "X", "NAME"}).Append(json, lines.At(2));
  // The length 9 counts the NUL and 0x01 inside the first value; without it the expected text
  // would end after "N".
  EXPECT_EQ(csv, std::string("N\0L\1,,2\r\n", 9));
  EXPECT_EQ(json, R"({"NAME":"N\u0000L\u0001","X":"","NAME":"2"})");
  EXPECT_EQ(ColumnTitles(table, columns), (std::vector<std::string>{"NAME", "X", "NAME"}));
}

}  // namespace
