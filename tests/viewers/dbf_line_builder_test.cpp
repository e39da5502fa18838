#include "viewers/dbf_line_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "framework/long_work.h"
#include "platform/german_collation.h"
#include "platform/text.h"
#include "tests/support/scratch_dir.h"
#include "tests/viewers/dbf_builder.h"
#include "tests/viewers/dbf_lines_support.h"
#include "viewers/dbf_columns.h"
#include "viewers/dbf_sort_keys.h"
#include "viewers/dbf_table.h"

namespace {

constexpr std::size_t kNoLimit = std::size_t{1} << 40;

TDbfBuilder People() {
  TDbfBuilder b;
  b.Field("NAME", 20).Field("ORT", 15);
  b.Row({"Meier", "Berlin"})
      .Row({"Berger", "Berlin"})
      .Row({"Schulz", "Berlin"}, true)
      .Row({"Meier", "BERLIN"})
      .Row({"Abel", "Berlin-Mitte"})
      .Row({"Meier", "Berlin"});
  return b;
}

std::vector<std::string> Lines(const std::string& bytes, const std::string& field,
                               const std::string& cond, TDbfOrder order, int codePage = 0) {
  TScratchDir dir;
  TDbfTable table;
  EXPECT_TRUE(table.Open(dir.Write("t.dbf", bytes), codePage));
  TDbfLines lines;
  EXPECT_EQ(BuildDbfLines(table, ParseColumns(field).Columns, ParseConditions(cond), order,
                          kNoLimit, lines),
            TDbfBuildResult::Complete);
  std::vector<std::string> out;
  for (std::size_t i = 0; i < lines.Count(); ++i) out.emplace_back(lines.At(i));
  return out;
}

std::vector<std::string> Lines(const std::string& bytes, const std::string& field,
                               const std::string& cond, bool sorted, int codePage = 0) {
  return Lines(bytes, field, cond, sorted ? TDbfOrder::Bytes : TDbfOrder::Records, codePage);
}

TEST(DbfLineBuilderTest, ColumnsMakeTheLine) {
  const auto lines = Lines(People().Bytes(), R"("NAME":20,"ORT":15)", "", false);
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], "Meier" + std::string(15, ' ') + " │ Berlin" + std::string(9, ' '));
  EXPECT_EQ(text::CharCount(lines[0]), 38u);

  struct {
    const char* field;
    std::string line;  // of the first record
  } const cases[] = {
      {R"("NAME":3,"ORT":0,"NAME":2)", "Mei │  │ Me"},  // cut; width 0 is empty
      {R"("ORT":7)", "Berlin "},
      {R"("NAME","ORT":15)", ""},            // no colon in the first item: no columns
      {"", ""},                              // no FIELD
      {R"("NAME":5,X:9,"ORT":6)", "Meier"},  // a one-character name ends the list
      {R"("NAME":5,"":9,"ORT":6)", "Meier"},
      {R"("NAME":5,"ORT":abc)", "Meier │ "},     // not a number: 0
      {R"("NAME":5,"FEHLT":3)", "Meier │    "},  // unknown field: blanks
      {R"("NAME":5,"ORT":-4)", "Meier │ "},
  };
  for (const auto& c : cases) {
    const auto got = Lines(People().Bytes(), c.field, "", false);
    ASSERT_EQ(got.size(), 6u) << c.field;
    EXPECT_EQ(got[0], c.line) << c.field;
  }
}

TEST(DbfLineBuilderTest, ConditionsChooseRecords) {
  struct {
    const char* cond;
    std::vector<std::string> names;
  } const cases[] = {
      {R"("ORT"="Berlin")", {"Meier", "Berger", "Schulz", "Meier"}},
      {R"("NAME"$"er")", {"Meier", "Berger", "Meier", "Meier"}},
      {R"("NAME"$"")", {}},
      {R"("ORT"="Berlin","NAME"$"er")", {"Meier", "Berger", "Meier"}},
      {R"("ORT"="Berlin",X,"NAME"$"er")", {"Meier", "Berger", "Schulz", "Meier"}},
      {R"("ORT"="Berlin-Mit")", {}},    // = compares the whole value
      {R"("ORT"="Berlin-Mitte")", {}},  // cut to Berlin-Mit: never equal to a longer value
      {R"("ORT"$"Berlin-Mitte-Ost")", {"Abel"}},  // looks for Berlin-Mit
      {R"("FEHLT"="")", {"Meier", "Berger", "Schulz", "Meier", "Abel", "Meier"}},
      {R"("FEHLT"$"a")", {}},
      {R"("ort"="Berlin")", {}},  // names are case-sensitive
  };
  for (const auto& c : cases) {
    const auto got = Lines(People().Bytes(), R"("NAME":6)", c.cond, false);
    std::vector<std::string> names;
    for (const std::string& l : got) names.push_back(l.substr(0, l.find_last_not_of(' ') + 1));
    EXPECT_EQ(names, c.names) << c.cond;
  }
}

TEST(DbfLineBuilderTest, SortingKeepsEqualLinesOnce) {
  EXPECT_EQ(Lines(People().Bytes(), R"("NAME":6)", "", true),
            (std::vector<std::string>{"Abel  ", "Berger", "Meier ", "Schulz"}));
  // Without SORT: record order, deleted records and duplicates included.
  EXPECT_EQ(Lines(People().Bytes(), R"("NAME":5)", "", false),
            (std::vector<std::string>{"Meier", "Berge", "Schul", "Meier", "Abel ", "Meier"}));
  // Byte order: at equal beginnings the shorter line first; umlauts after z.
  TDbfBuilder b;
  b.Field("A", 5).Row({"ab"}).Row({"a"}).Row({"\x81"}).Row({"z"}).Row({""}).Row({"ab"});
  EXPECT_EQ(Lines(b.Bytes(), R"("A":0)", "", true), (std::vector<std::string>{""}));
  const auto sorted = Lines(b.Bytes(), R"("A":5,"B":0)", "", true);
  EXPECT_EQ(sorted,
            (std::vector<std::string>{"      │ ", "a     │ ", "ab    │ ", "z     │ ", "ü     │ "}));
}

// German order: umlauts with their vowels, "ß" as "ss", case only where
// all else is equal; equal lines once, as in byte order.
TEST(DbfLineBuilderTest, GermanOrderAsAReaderExpects) {
  TDbfBuilder b;
  b.Driver = 0x01;
  b.Field("NAME", 10);
  for (const char* name : {"Schulz",
                           "Sch\x84"
                           "fer",
                           "Zander",
                           "\x8e"
                           "pfel",
                           "abel", "Abel", "M\x81ller", "Muller", "Mueller",
                           "Stra\xe1"
                           "e",
                           "Strasse", "Strasser", "Schulz", "Apfel"})
    b.Row({name});
  const auto german = Lines(b.Bytes(), R"("NAME":10)", "", TDbfOrder::German);
  std::vector<std::string> names;
  for (const std::string& line : german)
    names.push_back(line.substr(0, line.find_last_not_of(' ') + 1));
  EXPECT_EQ(names, (std::vector<std::string>{"abel", "Abel", "Apfel", "Äpfel", "Mueller", "Muller",
                                             "Müller", "Schäfer", "Schulz", "Strasse", "Straße",
                                             "Strasser", "Zander"}));
  // Byte order puts "Schulz" before "Schäfer" and the umlauts last.
  const auto bytes = Lines(b.Bytes(), R"("NAME":10)", "", TDbfOrder::Bytes);
  EXPECT_LT(std::find(bytes.begin(), bytes.end(), "Schulz    ") - bytes.begin(),
            std::find(bytes.begin(), bytes.end(), "Schäfer   ") - bytes.begin());
}

// Lines in German order weigh their columns level by level: the letters of
// all columns first, then accents, then case, the first column first; the
// same order whatever form the lines have.
TEST(DbfLineBuilderTest, GermanOrderWeighsTheLettersOfAllColumnsFirst) {
  TDbfBuilder b;
  b.Driver = 0x01;
  b.Field("NAME", 10).Field("ORT", 10);
  b.Row({"m\x81ller", "Bonn"})
      .Row({"Ma\xe1", "Zell"})
      .Row({"M\x81ller", "Aachen"})
      .Row({"Mass", "Aachen"})
      .Row({"Muller", "Bonn"})
      .Row({"Mu\x01ller", "Bonn"});  // the order ignores the control character
  const std::vector<std::vector<std::string>> want = {{"Mass", "Aachen"},   {"Maß", "Zell"},
                                                      {"Müller", "Aachen"}, {"Mu\x01ller", "Bonn"},
                                                      {"Muller", "Bonn"},   {"müller", "Bonn"}};
  const std::vector<TDbfColumn> columns = ParseColumns(R"("NAME":10,"ORT":10)").Columns;
  for (const TDbfLineForm form : {TDbfLineForm::Cells, TDbfLineForm::Values}) {
    TScratchDir dir;
    TDbfTable table;
    ASSERT_TRUE(table.Open(dir.Write("t.dbf", b.Bytes()), 0));
    TDbfLines lines;
    ASSERT_EQ(BuildDbfLines(table, columns, {}, TDbfOrder::German, kNoLimit, lines, nullptr, form),
              TDbfBuildResult::Complete);
    std::vector<std::vector<std::string>> got;
    for (const std::string& line : AllLines(lines)) {
      std::vector<std::string> values;
      if (form == TDbfLineForm::Values) {
        SplitValues(line, values);
      } else {
        std::vector<std::string_view> cells;
        SplitCells(line, columns, cells);
        for (const std::string_view c : cells)
          values.emplace_back(c.substr(0, c.find_last_not_of(' ') + 1));
      }
      got.push_back(values);
    }
    EXPECT_EQ(got, want) << (form == TDbfLineForm::Cells ? "cells" : "values");
  }
}

// Many records whose lines share long beginnings, in columns cut by their
// widths and by the end of the line: German order is the order of the
// merged keys of each line's cells, whether the cut keys tell two lines
// apart or whole keys must.
TEST(DbfLineBuilderTest, GermanOrderOfManyLinesIsThatOfTheirCells) {
  TDbfBuilder b;
  b.Driver = 0x01;
  b.Field("NAME", 30).Field("ORT", 20).Field("NR", 5);
  // In each forty records, two names differ only in accents and case and
  // share their town and number: their cut keys tie.
  const std::vector<std::string> alike = {"M\x81ller, Anna ", "Muller, Anna ", "m\x81ller, anna "};
  for (int i = 0; i < 4000; ++i) {
    const int block = i / 40;
    const std::string name = i % 40 < 2 ? alike[static_cast<std::size_t>(i % 40 + block % 2)]
                                        : std::string(1, static_cast<char>('A' + i % 26)) + "\xe1";
    b.Row({name + std::to_string(block), block % 3 == 0 ? "K\x94ln \xb3 Rhein" : "Koeln",
           std::to_string(1000 + block)});
  }
  const std::string field = R"("NAME":24,"ORT":219,"NR":40)";  // the end of the line cuts NR
  const std::vector<TDbfColumn> columns = ParseColumns(field).Columns;
  const auto lines = Lines(b.Bytes(), field, "", TDbfOrder::German);
  TGermanCollation collation;
  std::vector<std::pair<std::string, std::string>> keyed;
  for (const std::string& line : Lines(b.Bytes(), field, "", TDbfOrder::Records)) {
    std::vector<std::string_view> cells;
    SplitCells(line, columns, cells);
    std::vector<std::string> keys(cells.size());
    for (std::size_t j = 0; j < cells.size(); ++j)
      collation.AppendKey(cells[j].substr(0, cells[j].find_last_not_of(' ') + 1), keys[j]);
    std::string key;
    collation.AppendMergedKey(std::vector<std::string_view>(keys.begin(), keys.end()), key);
    keyed.emplace_back(key, line);
  }
  std::sort(keyed.begin(), keyed.end());
  keyed.erase(std::unique(keyed.begin(), keyed.end()), keyed.end());
  std::vector<std::string> want;
  for (const auto& [key, line] : keyed) want.push_back(line);
  ASSERT_GT(want.size(), 2 * TDbfSortKeys::kSampleLines);
  EXPECT_EQ(lines, want);
}

TEST(DbfLineBuilderTest, LinesEndAt255Characters) {
  TDbfBuilder b;
  b.Field("A", 200).Field("B", 200).Row({std::string(200, 'a'), std::string(200, 'b')});
  // 3 + 200 + 3 + 49 = 255: the counted first separator is dropped.
  const auto lines = Lines(b.Bytes(), R"("A":200,"B":200)", "", false);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(text::CharCount(lines[0]), 252u);
  EXPECT_EQ(lines[0], std::string(200, 'a') + " │ " + std::string(49, 'b'));
  // A separator cut by the limit.
  const auto cut = Lines(b.Bytes(), R"("A":251,"B":9)", "", false);
  EXPECT_EQ(cut[0], std::string(200, 'a') + std::string(51, ' ') + " ");
  EXPECT_EQ(text::CharCount(Lines(b.Bytes(), R"("A":300)", "", false)[0]), 252u);
}

// A line of cells comes apart into the cells it was made of, however the
// columns cut it, umlauts and the separator's own character included.
TEST(DbfLineBuilderTest, LinesOfCellsComeApartIntoTheirCells) {
  TDbfBuilder b;
  b.Driver = 0x01;
  b.Field("A", 200).Field("B", 200);
  b.Row({"M\x81ller \xb3 Sohn", "K\x94ln"}).Row({std::string(200, 'a'), std::string(200, 'b')});
  struct {
    const char* field;
    std::vector<std::string> cells;  // of the first record, then of the second
  } const cases[] = {
      {R"("A":12,"B":3)", {"Müller │ Soh", "Köl", std::string(12, 'a'), "bbb"}},
      {R"("A":3,"B":0,"A":2)", {"Mül", "", "Mü", "aaa", "", "aa"}},
      {R"("A":200,"B":200)",
       {"Müller │ Sohn" + std::string(187, ' '), "Köln" + std::string(45, ' '),
        std::string(200, 'a'), std::string(49, 'b')}},
      // The limit cuts the separator: the second column has no cell.
      {R"("A":251,"B":9)",
       {"Müller │ Sohn" + std::string(238, ' '), "", std::string(200, 'a') + std::string(51, ' '),
        ""}},
  };
  for (const auto& c : cases) {
    const std::vector<TDbfColumn> columns = ParseColumns(c.field).Columns;
    std::vector<std::string> cells;
    std::vector<std::string_view> split;
    for (const std::string& line : Lines(b.Bytes(), c.field, "", false)) {
      SplitCells(line, columns, split);
      cells.insert(cells.end(), split.begin(), split.end());
    }
    EXPECT_EQ(cells, c.cells) << c.field;
  }
}

TEST(DbfLineBuilderTest, WidthsAndConditionsCountConvertedCharacters) {
  TDbfBuilder b;
  b.Driver = 0x02;  // code page 850
  b.Field("NAME", 10)
      .Row({"M\x81ller"})
      .Row({"M\x9aller"})
      .Row({"\xd1"
            "ller"});
  EXPECT_EQ(Lines(b.Bytes(), R"("NAME":7)", R"("NAME"="Müller")", false),
            (std::vector<std::string>{"Müller "}));
  EXPECT_EQ(Lines(b.Bytes(), R"("NAME":2)", R"("NAME"$"ller")", false),
            (std::vector<std::string>{"Mü", "MÜ", "Ðl"}));
  // The script's code page overrides the table's.
  EXPECT_EQ(Lines(b.Bytes(), R"("NAME":2)", "", false, 866),
            (std::vector<std::string>{"MБ", "MЪ", "╤l"}));
}

TEST(DbfLineBuilderTest, ColumnAndConditionLists) {
  const TDbfColumns two = ParseColumns(R"("NAME":20,"ORT":15)");
  EXPECT_EQ(two.TotalWidth, 44);
  ASSERT_EQ(two.Columns.size(), 2u);
  EXPECT_EQ(two.Columns[1].Name, "ORT");
  EXPECT_EQ(two.Columns[1].Width, 15);
  EXPECT_EQ(ParseColumns(R"("NAME":5,X:7)").TotalWidth, 8 + 10);
  EXPECT_EQ(ParseColumns(R"("LANGERNAME12":5)").Columns[0].Name, "LANGERNAME");

  // More than 35 columns and 10 conditions: the surplus is ignored.
  std::string many;
  std::string conds;
  for (int i = 0; i < 40; ++i) many += R"("A":1,)";
  for (int i = 0; i < 12; ++i) conds += R"("A"="x",)";
  EXPECT_EQ(ParseColumns(many).Columns.size(), 35u);
  EXPECT_EQ(ParseColumns(many).TotalWidth, 35 * 4 + 3);
  EXPECT_EQ(ParseConditions(conds).size(), 10u);

  // A text whose last item reaches its 255th character: the list still ends.
  std::string full = R"("A":1)";
  while (text::CharCount(full) + 6 <= 255) full += R"(,"A":1)";
  full += std::string(255 - text::CharCount(full), '1');
  ASSERT_EQ(text::CharCount(full), 255u);
  EXPECT_EQ(ParseColumns(full).Columns.size(), 35u);

  const auto c = ParseConditions(R"("NAME"$"a=b","ORT"="Bad Ems")");
  ASSERT_EQ(c.size(), 2u);
  EXPECT_EQ(c[0].Op, '$');
  EXPECT_EQ(c[0].Value, "a=b");
  EXPECT_EQ(c[1].FieldName, "ORT");
  EXPECT_EQ(c[1].Value, "Bad Ems");
}

TEST(DbfLineBuilderTest, MemoryBudgetStopsBuilding) {
  TDbfBuilder b;
  b.Field("N", 8);
  for (int i = 0; i < 3000; ++i) b.Row({std::to_string(i)});
  TScratchDir dir;
  TDbfTable table;
  ASSERT_TRUE(table.Open(dir.Write("m.dbf", b.Bytes())));
  TDbfLines lines;
  const std::size_t budget = std::size_t{1} << 20;  // one block and nothing more
  EXPECT_EQ(
      BuildDbfLines(table, ParseColumns(R"("N":8)").Columns, {}, TDbfOrder::Records, budget, lines),
      TDbfBuildResult::OutOfMemory);
  EXPECT_EQ(lines.Count(), 0u);
  TDbfLines enough;
  ASSERT_TRUE(table.Open(dir.Dir().string() + "/m.dbf"));
  EXPECT_EQ(BuildDbfLines(table, ParseColumns(R"("N":8)").Columns, {}, TDbfOrder::Records,
                          (std::size_t{1} << 20) + 256 * 1024, enough),
            TDbfBuildResult::Complete);
  EXPECT_EQ(enough.Count(), 3000u);
}

TEST(DbfLineBuilderTest, IncompleteTexts) {
  const struct {
    TDbfBuildResult result;
    std::size_t lines;
    const char* text;
  } cases[] = {
      {TDbfBuildResult::Complete, 5, ""},
      {TDbfBuildResult::OutOfMemory, 5,
       "Die Liste von k.dbf ist unvollständig: nicht alle Sätze passen in den Speicher."},
      {TDbfBuildResult::Cancelled, 1, "Abgebrochen: nur der erste Satz wird angezeigt."},
      {TDbfBuildResult::Cancelled, 0, "Abgebrochen: nur die ersten 0 Sätze werden angezeigt."},
      {TDbfBuildResult::Cancelled, 12288,
       "Abgebrochen: nur die ersten 12.288 Sätze werden angezeigt."},
  };
  for (const auto& c : cases) EXPECT_EQ(IncompleteText(c.result, "k.dbf", c.lines), c.text);
}

TEST(DbfLineBuilderTest, RecordsAnnouncedButMissingAreNamed) {
  TScratchDir dir;
  const auto text = [&](const std::string& bytes) {
    TDbfTable table;
    EXPECT_TRUE(table.Open(dir.Write("k.dbf", bytes)));
    return MissingRecordsText(table, "k.dbf");
  };
  std::string cut = People().Bytes();
  cut.resize(cut.size() - 10);  // inside the last record, the end byte gone too
  TDbfBuilder huge = People();
  huge.Announced = 0xFFFFFFFFu;
  TDbfBuilder one;
  one.Field("N", 3);
  one.Announced = 1;
  EXPECT_EQ(text(People().Bytes()), "");
  EXPECT_EQ(text(cut), "k.dbf: der Kopf nennt 6 Sätze, die Datei enthält 5.");
  EXPECT_EQ(text(huge.Bytes()), "k.dbf: der Kopf nennt 4.294.967.295 Sätze, die Datei enthält 6.");
  EXPECT_EQ(text(one.Bytes()), "k.dbf: der Kopf nennt 1 Satz, die Datei enthält 0.");
}

// A poller that answers "go on" a number of times and then cancels, and
// keeps what it was told.
class TCancelAfter : public TLongWork {
 public:
  explicit TCancelAfter(int polls) : Left(polls) {}
  bool Poll(uint64_t done, uint64_t total) override {
    Told.emplace_back(done, total);
    return Left-- > 0;
  }
  int Left;
  std::vector<std::pair<uint64_t, uint64_t>> Told;
};

// The records are read in pieces, the poller asked between two of them
// with how far the work is; a cancel keeps the lines of the pieces read.
TEST(DbfLineBuilderTest, WorkIsPolledBetweenPiecesAndMayBeCancelled) {
  TDbfBuilder b;
  b.Field("N", 8);
  for (int i = 10000; i > 0; --i) b.Row({std::to_string(i)});
  TScratchDir dir;
  const std::string path = dir.Write("w.dbf", b.Bytes());
  const auto columns = ParseColumns(R"("N":8)").Columns;
  const auto cond = ParseConditions(R"("N"$"1")");  // the lines with a 1 in them

  struct {
    int goOn;  // polls answered with "go on"
    bool sorted;
    TDbfBuildResult result;
    std::size_t polls;
    std::size_t lines;
  } const cases[] = {
      {100, false, TDbfBuildResult::Complete, 2, 10000},  // after 4096 and 8192 records
      {0, false, TDbfBuildResult::Cancelled, 1, 4096},
      {1, true, TDbfBuildResult::Cancelled, 2, 8192},
  };
  for (const auto& c : cases) {
    TDbfTable table;
    ASSERT_TRUE(table.Open(path));
    TDbfLines lines;
    TCancelAfter work(c.goOn);
    EXPECT_EQ(BuildDbfLines(table, columns, {}, c.sorted ? TDbfOrder::Bytes : TDbfOrder::Records,
                            kNoLimit, lines, &work),
              c.result);
    ASSERT_EQ(work.Told.size(), c.polls);
    EXPECT_EQ(work.Told[0], std::make_pair(uint64_t{4096}, uint64_t{10000}));
    EXPECT_EQ(lines.Count(), c.lines);
    if (c.sorted) {
      EXPECT_EQ(lines.At(0), "10000   ");  // the lines read so far, sorted
    }
  }
  // Records that the conditions leave out count as read.
  TDbfTable table;
  ASSERT_TRUE(table.Open(path));
  TDbfLines lines;
  TCancelAfter work(0);
  EXPECT_EQ(BuildDbfLines(table, columns, cond, TDbfOrder::Records, kNoLimit, lines, &work),
            TDbfBuildResult::Cancelled);
  EXPECT_LT(lines.Count(), 4096u);
}

// The sort after the load asks the poller between its groups, with all
// lines as done; a cancel there leaves every line in the records' order.
TEST(DbfLineBuilderTest, SortIsPolledAndMayBeCancelled) {
  TDbfBuilder b;
  b.Field("N", 20);
  for (int i = 0; i < 40000; ++i) b.Row({"Kunde " + std::to_string((i * 7919) % 50000)});
  TScratchDir dir;
  const std::string path = dir.Write("s.dbf", b.Bytes());
  const auto columns = ParseColumns(R"("N":20)").Columns;
  const auto linesOf = [&](TDbfOrder order, TLongWork* work, TDbfBuildResult& result) {
    TDbfTable table;
    EXPECT_TRUE(table.Open(path));
    TDbfLines lines;
    result = BuildDbfLines(table, columns, {}, order, kNoLimit, lines, work);
    std::vector<std::string> out;
    for (std::size_t i = 0; i < lines.Count(); ++i) out.emplace_back(lines.At(i));
    return out;
  };
  TDbfBuildResult result{};
  const std::vector<std::string> records = linesOf(TDbfOrder::Records, nullptr, result);
  for (const TDbfOrder order : {TDbfOrder::Bytes, TDbfOrder::German}) {
    const std::vector<std::string> sorted = linesOf(order, nullptr, result);
    // Polls of the load go on; the first poll of the sort stops it.
    TCancelAfter work(9);
    EXPECT_EQ(linesOf(order, &work, result), records);
    EXPECT_EQ(result, TDbfBuildResult::Unsorted);
    ASSERT_EQ(work.Told.size(), 10u);
    EXPECT_EQ(work.Told.back(), std::make_pair(uint64_t{40000}, uint64_t{40000}));
    // A poller that goes on is asked during the sort and changes nothing.
    TCancelAfter patient(1000);
    EXPECT_EQ(linesOf(order, &patient, result), sorted);
    EXPECT_EQ(result, TDbfBuildResult::Complete);
    EXPECT_GT(patient.Told.size(), 10u);
  }
  EXPECT_EQ(IncompleteText(TDbfBuildResult::Unsorted, "t.dbf", 40000),
            "Abgebrochen: die Sätze von t.dbf stehen unsortiert, in der Reihenfolge der Tabelle.");
}

// The lines handed out one by one are the lines that are kept, in every
// form, across the blocks in which the table is read; a visit that says
// stop ends the walk there.
TEST(DbfLineBuilderTest, LinesHandedOutAsReadAreTheLinesKept) {
  TDbfBuilder b;
  b.Driver = 0x01;
  b.Field("NAME", 40).Field("ORT", 12);
  for (int i = 0; i < 9000; ++i)
    b.Row({"M\x81ller, \"" + std::to_string(i) + "\"", i % 3 == 0 ? "K\x94ln" : "Bonn"},
          i % 7 == 0);
  TScratchDir dir;
  const std::string path = dir.Write("s.dbf", b.Bytes());
  const auto columns = ParseColumns(R"("ORT":4,"NAME":30)").Columns;
  const auto cond = ParseConditions(R"("ORT"="Köln")");
  for (const TDbfLineForm form : {TDbfLineForm::Cells, TDbfLineForm::Values}) {
    TDbfTable table;
    ASSERT_TRUE(table.Open(path));
    TDbfLines kept;
    ASSERT_EQ(
        BuildDbfLines(table, columns, cond, TDbfOrder::Records, kNoLimit, kept, nullptr, form),
        TDbfBuildResult::Complete);
    ASSERT_TRUE(table.Open(path));
    std::size_t n = 0;
    EXPECT_EQ(ForEachDbfLine(table, columns, cond, form,
                             [&](std::string_view line) {
                               EXPECT_EQ(line, kept.At(n)) << n;
                               return ++n < kept.Count();
                             }),
              TDbfBuildResult::Complete);
    EXPECT_EQ(n, 3000u);
    ASSERT_TRUE(table.Open(path));
    n = 0;
    EXPECT_EQ(ForEachDbfLine(table, columns, {}, form, [&](std::string_view) { return ++n < 5; }),
              TDbfBuildResult::Complete);
    EXPECT_EQ(n, 5u);
  }
}

// A table that shrinks while it is read: the lines of what was read, and a
// read error, never a complete list.
TEST(DbfLineBuilderTest, ATableCutWhileItIsReadIsAReadError) {
  TDbfBuilder b;
  b.Field("N", 100);
  for (int i = 0; i < 6000; ++i) b.Row({std::to_string(i)});
  TScratchDir dir;
  const std::string path = dir.Write("c.dbf", b.Bytes());
  TDbfTable table;
  ASSERT_TRUE(table.Open(path));  // reads the first block of records
  std::filesystem::resize_file(path, 4096);
  std::size_t n = 0;
  EXPECT_EQ(ForEachDbfLine(table, ParseColumns(R"("N":8)").Columns, {}, TDbfLineForm::Values,
                           [&](std::string_view) { return ++n > 0; }),
            TDbfBuildResult::ReadError);
  EXPECT_GT(n, 0u);
  EXPECT_LT(n, 6000u);
}

}  // namespace

namespace {

TEST(DbfLinesTest, SortComparesWholeLines) {
  TDbfLines lines;
  for (const char* l : {"abcdefgh1", "abcdefgh", "abcdefgh0", "abcdefg", "abcdefgh1", "", "b", ""})
    lines.Add(l);
  lines.Add(std::string_view("abc\0", 4));
  lines.SortUnique();
  std::vector<std::string> got;
  for (std::size_t i = 0; i < lines.Count(); ++i) got.emplace_back(lines.At(i));
  EXPECT_EQ(got, (std::vector<std::string>{"", std::string("abc\0", 4), "abcdefg", "abcdefgh",
                                           "abcdefgh0", "abcdefgh1", "b"}));
}

// Enough lines that share long beginnings for the sort to go many chunks
// deep, with lines ending on and around chunk borders, NUL and high bytes,
// and duplicates.
std::vector<std::string> LinesToSort() {
  return LinesOfPieces({"", "Schmidt,", "Schmidt, Anna    \xe2\x94\x82 "},
                       {"x", std::string(1, '\0'), "\xc3\xa4", "        ", "y"}, 6000);
}

// The same order as sorting whole strings; a second sort of the sorted
// lines changes nothing.
TEST(DbfLinesTest, SortAgreesWithWholeStringOrder) {
  std::vector<std::string> want = LinesToSort();
  TDbfLines lines;
  for (const std::string& l : want) lines.Add(l);
  std::sort(want.begin(), want.end());
  want.erase(std::unique(want.begin(), want.end()), want.end());
  for (int round = 0; round < 2; ++round) {
    lines.SortUnique();
    ASSERT_EQ(AllLines(lines), want) << "round " << round;
  }
}

// Lines that agree for a megabyte: the sort goes on chunk after chunk
// without nesting a call for each.
TEST(DbfLinesTest, SortOfLongEqualBeginnings) {
  const std::string beginning(std::size_t{1} << 20, 'x');
  TDbfLines lines;
  for (int i = 40; i > 0; --i) lines.Add(beginning + std::to_string(i % 20));
  lines.SortUnique();
  ASSERT_EQ(lines.Count(), 20u);
  EXPECT_EQ(lines.At(0).substr(beginning.size()), "0");
  EXPECT_EQ(lines.At(19).substr(beginning.size()), "9");
}

// Whole keys that cannot be made leave the lines as they were added, so
// that the view can show them all, unsorted, with its message.
TEST(DbfLinesTest, WholeKeysWithoutMemoryLeaveTheOrderAdded) {
  const std::vector<std::string> added = LinesToSort();
  TDbfLines lines;
  TDbfLines keys;
  for (const std::string& l : added) {
    lines.Add(l);
    keys.Add(l);
  }
  const TDbfLines::TWholeKey noMemory = [](std::string_view, std::string&) {
    throw std::bad_alloc();
  };
  EXPECT_THROW(lines.SortUniqueByKeys(std::move(keys), 4, noMemory, {}), std::bad_alloc);
  EXPECT_EQ(AllLines(lines), added);
  EXPECT_EQ(IncompleteText(TDbfBuildResult::UnsortedNoMemory, "t.dbf", 6000),
            "Die Sätze von t.dbf stehen unsortiert, in der Reihenfolge der Tabelle: zum "
            "Sortieren reicht der Speicher nicht.");
}

// A sort stopped at its first or a later poll leaves the lines in the
// order added (byte order: without some equal ones, each line still there),
// with which a later sort gives the same as one never stopped.
TEST(DbfLinesTest, StoppedSortKeepsTheOrderAdded) {
  std::vector<std::string> added;
  for (int round = 0; round < 12; ++round) {
    for (const std::string& l : LinesToSort()) added.push_back(l + std::to_string(round % 9));
  }
  ASSERT_GT(added.size(), 2 * TDbfLines::kPollLines);
  std::vector<std::string> want = added;
  std::sort(want.begin(), want.end());
  want.erase(std::unique(want.begin(), want.end()), want.end());
  for (const int goOn : {0, 2}) {
    int left = goOn;
    const TDbfLines::TGoOn stopper = [&] { return left-- > 0; };
    TDbfLines lines;
    TDbfLines keys;
    for (const std::string& l : added) {
      lines.Add(l);
      keys.Add(l);
    }
    EXPECT_FALSE(lines.SortUniqueByKeys(
        std::move(keys), 4,
        TDbfLines::TWholeKey([](std::string_view l, std::string& k) { k.append(l); }), stopper));
    EXPECT_EQ(AllLines(lines), added) << goOn;
    left = goOn;
    EXPECT_FALSE(lines.SortUnique(stopper));
    const std::vector<std::string> stopped = AllLines(lines);
    // In the order added: each line found after the one before it.
    auto at = added.begin();
    bool inOrder = true;
    for (const std::string& l : stopped) {
      at = std::find(at, added.end(), l);
      if (at == added.end()) {
        inOrder = false;
        break;
      }
      ++at;
    }
    EXPECT_TRUE(inOrder) << goOn;
    std::vector<std::string> distinct = stopped;
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    EXPECT_EQ(distinct, want) << goOn;
    EXPECT_TRUE(lines.SortUnique());
    EXPECT_EQ(AllLines(lines), want) << goOn;
  }
}

// Lines that all begin alike, as a first column of one value for every
// record gives them: the sort asks before its first pass is through (the
// lines not yet all in order) and may stop at any of its polls; else it
// sorts as whole strings do, with cut keys too.
TEST(DbfLinesTest, LinesThatAllBeginAlikeAreSortedAndPolled) {
  constexpr std::size_t kCount = 4 * TDbfLines::kPollLines;
  const auto number = [](std::size_t i) { return std::to_string(i * 7919 % kCount); };
  const std::function<std::string(std::size_t)> lineCases[] = {
      // a flag: the first byte alike, the lines within the first chunk
      [&](std::size_t i) { return "T" + number(i); },
      // a padded code: alike up to a byte within the first chunk
      [&](std::size_t i) { return std::string(8 - number(i).size(), ' ') + number(i); },
      // a blank cell: alike up to the last byte of the first chunk
      [&](std::size_t i) { return "   \xe2\x94\x82 " + number(i); },
      // alike for 20 bytes, some lines ending there, each many times
      [](std::size_t i) {
        return std::string(20, 'T') + (i % 5 == 0 ? "" : std::to_string(i % 9000));
      },
  };
  for (std::size_t c = 0; c < std::size(lineCases); ++c) {
    std::vector<std::string> added;
    for (std::size_t i = 0; i < kCount; ++i) added.push_back(lineCases[c](i));
    std::vector<std::string> want = added;
    std::sort(want.begin(), want.end());
    want.erase(std::unique(want.begin(), want.end()), want.end());
    TDbfLines lines;
    for (const std::string& l : added) lines.Add(l);
    int polls = 0;
    bool inOrderAtFirstPoll = false;
    const TDbfLines::TGoOn watcher = [&] {
      if (polls++ == 0) {
        const std::vector<std::string> now = AllLines(lines);
        inOrderAtFirstPoll = std::is_sorted(now.begin(), now.end());
      }
      return true;
    };
    EXPECT_TRUE(lines.SortUnique(watcher));
    EXPECT_EQ(AllLines(lines), want) << c;
    EXPECT_FALSE(inOrderAtFirstPoll) << c;
    // The keys: each line cut to 12 bytes, the whole line for ties.
    const auto sortByKeys = [&](TDbfLines& sorted, const TDbfLines::TGoOn& goOn) {
      TDbfLines keys;
      for (const std::string& l : added) {
        sorted.Add(l);
        keys.Add(std::string_view(l).substr(0, 12));
      }
      return sorted.SortUniqueByKeys(
          std::move(keys), 12,
          TDbfLines::TWholeKey([](std::string_view l, std::string& k) { k.append(l); }), goOn);
    };
    TDbfLines byKeys;
    EXPECT_TRUE(sortByKeys(byKeys, {}));
    EXPECT_EQ(AllLines(byKeys), want) << c;
    for (const int goOn : {1, polls / 2, polls - 1}) {
      int left = goOn;
      const TDbfLines::TGoOn stopper = [&] { return left-- > 0; };
      TDbfLines stopped;
      EXPECT_FALSE(sortByKeys(stopped, stopper)) << c << " " << goOn;
      EXPECT_EQ(AllLines(stopped), added) << c << " " << goOn;
    }
  }
}

// Keys that many lines share (the line without its x and y): the keys'
// order first, then the lines' own, equal lines once.
TEST(DbfLinesTest, SortByKeysAgreesWithPairOrder) {
  std::vector<std::pair<std::string, std::string>> want;
  TDbfLines lines;
  TDbfLines keys;
  for (const std::string& l : LinesToSort()) {
    std::string key = l;
    std::erase_if(key, [](char c) { return c == 'x' || c == 'y'; });
    lines.Add(l);
    keys.Add(key);
    want.emplace_back(key, l);
  }
  std::sort(want.begin(), want.end());
  want.erase(std::unique(want.begin(), want.end()), want.end());
  std::vector<std::string> wantLines;
  for (const auto& [key, line] : want) wantLines.push_back(line);
  lines.SortUniqueByKeys(std::move(keys));
  EXPECT_EQ(AllLines(lines), wantLines);
}

}  // namespace
