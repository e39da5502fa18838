// The real tables in the shared fixtures, read by our reader and by an
// independent one (python3-dbf, or dbview where python3-dbf refuses a
// table), value by value.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/fixtures.h"
#include "viewers/dbf_export.h"
#include "viewers/dbf_line_builder.h"
#include "viewers/dbf_record_values.h"
#include "viewers/dbf_table.h"

namespace {

const std::filesystem::path kFixtures = test_support::SharedFixturesDir() / "dbf";
constexpr const char* kPython = "/usr/bin/python3";

struct TReference {
  int64_t Records = -1;
  std::vector<std::string> FieldNames;
  struct TValue {
    int64_t Record;
    int Field;
    std::string Kind;
    std::string Text;
  };
  std::vector<TValue> Values;
};

std::string FromHex(const std::string& hex) {
  std::string out;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  return out;
}

std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// Runs the reference reader on a fixture.
bool ReadReference(const std::string& file, int codePage, const std::string& options,
                   TReference& ref) {
  const std::string command =
      std::string(kPython) + " " QZ_SOURCE_DIR "/tests/viewers/dbf_reference.py '" +
      (kFixtures / file).string() + "' " + std::to_string(codePage) + " " + options;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return false;
  std::string output;
  char buffer[4096];
  while (const std::size_t n = fread(buffer, 1, sizeof buffer, pipe.get()))
    output.append(buffer, n);
  if (pclose(pipe.release()) != 0) return false;
  std::istringstream lines(output);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream in(line);
    std::string what;
    in >> what;
    if (what == "records") {
      in >> ref.Records;
    } else if (what == "field") {
      std::string name;
      in >> name;
      ref.FieldNames.push_back(name);
    } else if (what == "value") {
      TReference::TValue v;
      in >> v.Record >> v.Field >> v.Kind;
      std::getline(in >> std::ws, v.Text);
      ref.Values.push_back(v);
    }
  }
  return ref.Records >= 0;
}

bool PythonDbfInstalled() {
  return std::system((std::string(kPython) + " -c 'import dbf' 2>/dev/null").c_str()) == 0;
}

// Our index of the reference's field (by name where the reference names its
// fields, else by position).
int OurIndex(TDbfTable& table, const TReference& ref, int field) {
  if (ref.FieldNames.empty()) return field;
  const std::string& name = ref.FieldNames[static_cast<std::size_t>(field - 1)];
  for (int i = 1; i <= table.FieldCount(); ++i)
    if (Lower(table.FieldList()[static_cast<std::size_t>(i - 1)].Name) == name) return i;
  return 0;
}

// Compares one value; returns an empty text or what differs.
std::string Compare(TDbfTable& table, int index, const TReference::TValue& v) {
  std::string ours;
  table.FieldText(index, ours);
  if (v.Kind == "text") {
    const std::string theirs = FromHex(v.Text);
    return ours == theirs ? "" : "text \"" + ours + "\" vs \"" + theirs + "\"";
  }
  const std::size_t lead = ours.find_first_not_of(' ');
  const std::string trimmed = lead == std::string::npos ? "" : ours.substr(lead);
  if (v.Kind == "number") {
    if (v.Text.empty()) return "";  // python3-dbf reads no number; ours is raw text
    char* end = nullptr;
    const double mine = std::strtod(trimmed.c_str(), &end);
    const double theirs = std::strtod(v.Text.c_str(), nullptr);
    const bool same = end != trimmed.c_str() &&
                      std::fabs(mine - theirs) <= 1e-9 * std::max(1.0, std::fabs(theirs));
    return same ? "" : "number \"" + ours + "\" vs " + v.Text;
  }
  if (v.Kind == "date") {
    if (v.Text.empty()) return "";
    return ours == v.Text ? "" : "date \"" + ours + "\" vs " + v.Text;
  }
  if (v.Kind == "logical") {
    const char c = ours.empty() ? '?' : ours[0];
    const char mine = std::string("TtYy").find(c) != std::string::npos   ? 'T'
                      : std::string("FfNn").find(c) != std::string::npos ? 'F'
                                                                         : '?';
    return mine == v.Text[0] ? "" : "logical \"" + ours + "\" vs " + v.Text;
  }
  return "unknown kind " + v.Kind;
}

struct TFixture {
  const char* File;
  const char* Options;  // for the reference reader
};

// Every fixture that both readers read. python3-dbf refuses dBASE IV by its
// version byte, the Mazovia driver byte and duplicate field names, and it
// trusts wrong field addresses in two tables: the options work around that.
const TFixture kFixtureCases[] = {
    {"91.dbf", ""},
    {"CzechEncoding.dbf", ""},
    {"SupportedTypes.dbf", "--cumulative-offsets"},
    {"ZeroSizeColumn.dbf", ""},
    {"blockgroups.dbf", ""},
    {"calls.dbf", ""},
    {"carts.dbf", ""},
    {"cbrf_122019N1.dbf", ""},
    {"client.dbf", "--patch-version"},
    {"corrupt_too_long.dbf", ""},
    {"dbase_03.dbf", "--dbview"},
    {"dbase_03_nullchar.dbf", ""},
    {"dbase_30.dbf", ""},
    {"dbase_31.dbf", ""},
    {"dbase_83.dbf", ""},
    {"dbase_8b.dbf", "--patch-version"},
    {"dbase_f5.dbf", ""},
    {"latin1.dbf", ""},
    {"mazovia.dbf", "--patch-codepage --cumulative-offsets"},
    {"memotest.dbf", ""},
    {"people.dbf", ""},
    {"polygon.dbf", ""},
    {"socios.dbf", ""},
    {"test.dbf", ""},
    {"validFile.dbf", ""},
};

class DbfFixturesTest : public test_support::TNeedsSharedFixtures<> {
 protected:
  void SetUp() override {
    TNeedsSharedFixtures::SetUp();
    if (IsSkipped()) return;
    if (!PythonDbfInstalled())
      GTEST_SKIP() << "python3-dbf is not installed for " << kPython
                   << " (apt-get install python3-dbf): the comparison is skipped";
  }
};

TEST_F(DbfFixturesTest, ValuesMatchAnIndependentReader) {
  for (const TFixture& f : kFixtureCases) {
    SCOPED_TRACE(f.File);
    TDbfTable table;
    ASSERT_TRUE(table.Open((kFixtures / f.File).string()));
    TReference ref;
    ASSERT_TRUE(ReadReference(f.File, table.CodePage(), f.Options, ref));
    EXPECT_EQ(table.RecordCount(), ref.Records);
    int compared = 0;
    int differing = 0;
    for (const TReference::TValue& v : ref.Values) {
      const int index = OurIndex(table, ref, v.Field);
      if (index == 0 || index > TDbfTable::kMaxFields) continue;  // beyond our 50 fields
      table.Goto(v.Record);
      ASSERT_EQ(table.Status(), 0);
      const std::string diff = Compare(table, index, v);
      ++compared;
      if (!diff.empty() && ++differing <= 5)
        ADD_FAILURE() << "record " << v.Record << " field " << index << ": " << diff;
    }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(compared + (ref.Records == 0 || table.FieldCount() == 0 ? 1 : 0), 0);
  }
}

// qzdbf's csv, tsv and json exports of every field, read back by Python's
// csv and json readers, hold the values the independent reader gives.
TEST_F(DbfFixturesTest, ExportsMatchAnIndependentReader) {
  for (const TFixture& f : kFixtureCases) {
    SCOPED_TRACE(f.File);
    TDbfTable table;
    ASSERT_TRUE(table.Open((kFixtures / f.File).string()));
    const std::string command = std::string(kPython) +
                                " " QZ_SOURCE_DIR "/tests/viewers/export_check.py " QZ_BINARY_DIR
                                "/qzdbf '" +
                                (kFixtures / f.File).string() + "' " +
                                std::to_string(table.CodePage()) + " " + f.Options + " 2>&1";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    ASSERT_TRUE(pipe);
    std::string output;
    char buffer[4096];
    while (const std::size_t n = fread(buffer, 1, sizeof buffer, pipe.get()))
      output.append(buffer, n);
    EXPECT_EQ(pclose(pipe.release()), 0) << output;
  }
}

// Every record written as it is read gives the lines that are kept before
// they are written, in the view's form and the exports' form, memos shown;
// the exports write the same bytes from a record's values as from its line.
TEST_F(DbfFixturesTest, LinesHandedOutAsReadAreTheLinesKept) {
  for (const TFixture& f : kFixtureCases) {
    SCOPED_TRACE(f.File);
    for (const TDbfLineForm form : {TDbfLineForm::Cells, TDbfLineForm::Values}) {
      TDbfTable table;
      ASSERT_TRUE(table.Open((kFixtures / f.File).string()));
      table.ShowMemos(1024);
      const std::vector<TDbfColumn> columns = AllFieldColumns(table);
      TDbfLines kept;
      const TDbfBuildResult keptResult = BuildDbfLines(table, columns, {}, TDbfOrder::Records,
                                                       std::size_t{1} << 40, kept, nullptr, form);
      ASSERT_TRUE(table.Open((kFixtures / f.File).string()));
      table.ShowMemos(1024);
      std::vector<std::string> handedOut;
      EXPECT_EQ(ForEachDbfLine(table, columns, {}, form,
                               [&](std::string_view line) {
                                 handedOut.emplace_back(line);
                                 return true;
                               }),
                keptResult);
      ASSERT_EQ(handedOut.size(), kept.Count());
      for (std::size_t i = 0; i < kept.Count(); ++i) ASSERT_EQ(handedOut[i], kept.At(i)) << i;
      if (form == TDbfLineForm::Cells) continue;

      // The exports write a record from its values as they write its line.
      const TDbfJsonObjects objects(ColumnTitles(table, columns));
      std::string fromLines;
      for (std::size_t i = 0; i < kept.Count(); ++i) {
        AppendCsvRecord(fromLines, kept.At(i));
        AppendTsvRecord(fromLines, kept.At(i));
        objects.Append(fromLines, kept.At(i));
      }
      ASSERT_TRUE(table.Open((kFixtures / f.File).string()));
      table.ShowMemos(1024);
      std::string fromValues;
      ForEachDbfRecord(table, columns, {}, [&](TDbfRecordValues& values) {
        AppendCsvRecord(fromValues, values);
        AppendTsvRecord(fromValues, values);
        objects.Append(fromValues, values);
        return true;
      });
      EXPECT_TRUE(fromValues == fromLines);
    }
  }
}

// Tables whose byte 29 says nothing: the script's code page makes them read.
TEST_F(DbfFixturesTest, CodePageOverrideReadsUnmarkedTables) {
  struct {
    const char* file;
    int codePage;
    const char* field;
    int64_t record;
    const char* text;
  } const cases[] = {
      {"cbrf_122019N1.dbf", 866, "NAME_B", 1, "АО ЮниКредит Банк"},
      {"CzechEncoding.dbf", 1250, "KRAJDS", 1, "Jihočeský kraj"},
      {"latin1.dbf", 1252, "Name", 1, "Ñandú"},
      {"dbase_f5.dbf", 850, "NOM", 1, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    TDbfTable table;
    ASSERT_TRUE(table.Open((kFixtures / c.file).string(), c.codePage));
    table.Goto(c.record);
    if (*c.text != '\0') {
      EXPECT_EQ(table.GetField(c.field), c.text);
    }
    EXPECT_EQ(table.Status(), 0);
  }
}

// The shared tables come without their memo files: every memo they name
// is missing, in binary and in digit fields alike.
TEST_F(DbfFixturesTest, MemoTablesWithoutTheirMemoFile) {
  const std::pair<const char*, const char*> cases[] = {
      {"memotest.dbf", "MEMO"},
      {"dbase_83.dbf", "DESC"},
      {"dbase_8b.dbf", "MEMO"},
  };
  for (const auto& [file, field] : cases) {
    SCOPED_TRACE(file);
    TDbfTable table;
    ASSERT_TRUE(table.Open((kFixtures / file).string()));
    table.ShowMemos(1024);
    int missing = 0;
    for (bool more = table.HasRecord(); more; table.Next(), more = !table.Eof()) {
      const std::string v = table.GetField(field);
      EXPECT_TRUE(v.empty() || v == kMemoMissingText) << v;
      missing += v == kMemoMissingText ? 1 : 0;
    }
    EXPECT_GT(missing, 0);
  }
}

TEST_F(DbfFixturesTest, TablesNoReaderReads) {
  // dBASE II: another header layout, whose header length lies beyond the file.
  TDbfTable table;
  EXPECT_FALSE(table.Open((kFixtures / "dbase_02.dbf").string()));
  EXPECT_EQ(table.Status(), kDbfNotATable);
  // dBASE 7 has 48-byte descriptors, which the reader does not read.
  EXPECT_FALSE(table.Open((kFixtures / "dbase_8c.dbf").string()));
  EXPECT_EQ(table.Status(), kDbfUnreadVersion);
}

}  // namespace
