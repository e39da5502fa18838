/*
 * Checks how TDbfTable opens dBASE files and hands out their records and field values. The tests
 * build the bytes of a table in memory with TDbfBuilder, change a header value or cut the bytes
 * where they need an odd file, write them into a scratch directory and open them from there. A
 * successful Open leaves the first record loaded; Next and Goto then move the current record, and
 * GetField reads from it by name. Status holds 0, an errno value or a kDbf code, and a later call
 * can replace it, so it is read right after the call in question.
 */
#include "viewers/dbf_table.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "tests/support/scratch_dir.h"
#include "tests/viewers/dbf_builder.h"

namespace {

// The common table: a plain record, a deleted one, and one made of blanks and NULs. A record takes
// 1 + 10 + 5 + 8 = 24 bytes, the first being the deletion flag.
TDbfBuilder Kunden() {
  TDbfBuilder b;
  b.Field("NAME", 10).Field("PLZ", 5).Field("ORT", 8);
  b.Row({"Meier", "10115", "Berlin"}).Row({"Schulz", "20095", "Hamburg"}, true);
  // The explicit lengths 5 and 8 keep the NUL bytes; built from the bare literal, the strings
  // would end at the first NUL.
  b.Row({"", std::string(5, '\0'), std::string("  \0a \0 \0", 8)});
  return b;
}

// The suffix is added only if the whole path has no dot. That is why alt.d/KUNDEN is looked up as
// it stands and fails, and why the case KUNDEN needs a scratch directory whose own path is free of
// dots.
TEST(DbfTableTest, NameWithoutDotGetsDbf) {
  TScratchDir dir;
  const std::string bytes = Kunden().Bytes();
  dir.Write("KUNDEN.dbf", bytes);
  dir.Write("KUNDEN.DAT", bytes);
  std::filesystem::create_directory(dir.Dir() / "alt.d");
  dir.Write("alt.d/LISTE", bytes);
  struct {
    std::string name;
    bool opens;
  } const cases[] = {
      {"KUNDEN", true},                           // KUNDEN.dbf
      {"KUNDEN.DAT", true},                       // as named
      {"alt.d/LISTE", true},                      // the dot of the directory counts
      {"alt.d/KUNDEN", false}, {"LISTE", false},  // LISTE.dbf does not exist
  };
  for (const auto& c : cases) {
    TDbfTable t;
    EXPECT_EQ(t.Open((dir.Dir() / c.name).string()), c.opens) << c.name;
    if (!c.opens) {
      EXPECT_EQ(t.Status(), ENOENT) << c.name;
      EXPECT_EQ(t.FieldCount(), 0);
      EXPECT_EQ(t.RecordCount(), 0);
    }
  }
}

TEST(DbfTableTest, HeaderAndFieldLayout) {
  TScratchDir dir;
  TDbfTable t;
  ASSERT_TRUE(t.Open(dir.Write("k.dbf", Kunden().Bytes())));
  EXPECT_EQ(t.Status(), 0);
  EXPECT_EQ(t.HeaderLength(), 129);  // 129 - 33 = 96, 96 / 32 = 3 fields
  ASSERT_EQ(t.FieldCount(), 3);
  // Offsets are running sums of the field widths, 0, 0 + 10 and 10 + 5, and do not count the
  // deletion flag in front of the fields.
  EXPECT_EQ(t.FieldList()[0].Offset, 0);
  EXPECT_EQ(t.FieldList()[1].Offset, 10);
  EXPECT_EQ(t.FieldList()[2].Offset, 15);
  EXPECT_EQ(t.FieldList()[1].FieldType, 'C');
  EXPECT_EQ(t.FieldList()[1].Len, 5);
  EXPECT_EQ(t.RecordCount(), 3);
  EXPECT_EQ(t.CurrentRecord(), 1);
  EXPECT_FALSE(t.Eof());
  // Byte 130 (after the deletion flag at 129) is the first field byte.
  EXPECT_EQ(t.GetField("NAME"), "Meier");
  EXPECT_EQ(t.GetField("PLZ"), "10115");
  EXPECT_EQ(t.GetField("ORT"), "Berlin");
  // The extra parentheses keep the commas of the array type and its values from splitting the
  // macro's arguments.
  EXPECT_EQ((t.LastUpdate()), (std::array<uint8_t, 3>{124, 5, 17}));
}

TEST(DbfTableTest, MovingThroughRecords) {
  TScratchDir dir;
  TDbfTable t;
  ASSERT_TRUE(t.Open(dir.Write("k.dbf", Kunden().Bytes())));
  t.Next();
  // A deleted record is read like any other.
  EXPECT_TRUE(t.Deleted());
  EXPECT_EQ(t.GetField("ORT"), "Hamburg");
  t.Next();
  EXPECT_EQ(t.GetField("NAME"), "");  // only blanks
  EXPECT_EQ(t.GetField("PLZ"), "");
  EXPECT_EQ(t.Status(), 0);
  EXPECT_FALSE(t.Eof());
  // The raw value is two blanks, NUL, a, blank, NUL, blank, NUL. Trailing blanks and NULs go, in
  // any mixture, while those before the last other character stay, which leaves 4 bytes.
  EXPECT_EQ(t.GetField("ORT"), std::string("  \0a", 4));  // leading ones stay
  t.Next();                                               // past the last record
  EXPECT_TRUE(t.Eof());
  EXPECT_EQ(t.CurrentRecord(), 3);
  EXPECT_EQ(t.GetField("PLZ"), "");
  t.Goto(1);
  EXPECT_EQ(t.GetField("NAME"), "Meier");
  // Records count from 1, so with three of them 0, 4 and -1 all miss. A refused Goto sets the
  // status but keeps record 1 loaded.
  for (const int64_t n : {0, 4, -1}) {
    t.Goto(n);
    EXPECT_EQ(t.Status(), kDbfOutOfRange) << n;
    EXPECT_EQ(t.CurrentRecord(), 1);
    EXPECT_EQ(t.GetField("NAME"), "Meier");
  }
  // Eof stays set until the next open.
  EXPECT_TRUE(t.Eof());
}

TEST(DbfTableTest, FindingFields) {
  TScratchDir dir;
  TDbfBuilder b;
  b.Field("ABCDEFGHIJ", 4).Field("Kurz", 3).Row({"full", "abc"});
  // Bytes 10 and 11 of a descriptor: the name has no NUL in its first 10.
  TDbfTable t;
  ASSERT_TRUE(t.Open(dir.Write("n.dbf", b.Bytes())));
  EXPECT_EQ(t.FieldList()[0].Name, "ABCDEFGHIJ");
  EXPECT_EQ(t.GetField("ABCDEFGHIJ"), "full");
  EXPECT_EQ(t.GetField("ABCDEFGHIJKL"), "full");  // names are cut to 10
  EXPECT_EQ(t.GetField("Kurz"), "abc");
  EXPECT_EQ(t.GetField("KURZ"), "");  // letter case counts
  EXPECT_EQ(t.Status(), kDbfNoSuchField);
  // After a failed search the index stands one past the last field, here 2 + 1; a caller has to
  // look at the status before using it as a field number.
  EXPECT_EQ(t.FieldIndex(), 3);
  EXPECT_EQ(t.FindField("Kurz"), 2);
  // A successful search clears the status that the failed one left behind.
  EXPECT_EQ(t.Status(), 0);
}

TEST(DbfTableTest, EmptyAndShortTables) {
  TScratchDir dir;
  TDbfBuilder empty;
  empty.Field("NAME", 10);
  empty.EndByte = false;
  TDbfTable t;
  ASSERT_TRUE(t.Open(dir.Write("e.dbf", empty.Bytes())));
  EXPECT_TRUE(t.Eof());
  // The record number is 1 even though no record exists, so only Eof tells an empty table from one
  // standing on its first record.
  EXPECT_EQ(t.CurrentRecord(), 1);
  EXPECT_EQ(t.GetField("NAME"), "");

  // Without the end byte the last record still comes back whole.
  TDbfBuilder noEnd = Kunden();
  noEnd.EndByte = false;
  ASSERT_TRUE(t.Open(dir.Write("n.dbf", noEnd.Bytes())));
  t.Goto(3);
  t.Goto(2);
  EXPECT_EQ(t.GetField("ORT"), "Hamburg");
  EXPECT_EQ(t.Status(), 0);
}

// A header that announces more records than the file holds shows only those
// it holds, and never repeats the last one.
TEST(DbfTableTest, RecordsTheFileDoesNotHoldAreNotShown) {
  TScratchDir dir;
  for (const uint32_t announced : {4u, 1000u, 0xFFFFFFFFu}) {
    TDbfBuilder b = Kunden();
    b.Announced = announced;
    TDbfTable t;
    ASSERT_TRUE(t.Open(dir.Write("a.dbf", b.Bytes())));
    EXPECT_EQ(t.AnnouncedRecords(), announced);
    EXPECT_EQ(t.RecordCount(), 3);
    // Counting starts at 1 because Open has already loaded the first record.
    int seen = 1;
    for (t.Next(); !t.Eof(); t.Next()) ++seen;
    EXPECT_EQ(seen, 3);
  }
  // A file cut inside its last record holds one record fewer.
  std::string bytes = Kunden().Bytes();
  // Five bytes are more than the one end byte, so the cut falls inside the 24 bytes of the third
  // record.
  bytes.resize(bytes.size() - 5);
  TDbfTable t;
  ASSERT_TRUE(t.Open(dir.Write("c.dbf", bytes)));
  EXPECT_EQ(t.RecordCount(), 2);
}

TEST(DbfTableTest, FieldBeyondTheRecordIsCut) {
  TScratchDir dir;
  TDbfBuilder b;
  b.Field("A", 4).Field("B", 6).Field("C", 3).Row({"aaaa", "bbbbbb", "ccc"});
  // After the flag 7 bytes remain. A takes offsets 0 to 3, B starts at 4 and keeps 3 of its 6
  // bytes, and C would start at 10, behind the record's end.
  b.RecordLength = 1 + 4 + 3;  // B reaches 3 bytes beyond, C starts beyond
  TDbfTable t;
  ASSERT_TRUE(t.Open(dir.Write("b.dbf", b.Bytes())));
  EXPECT_EQ(t.GetField("A"), "aaaa");
  EXPECT_EQ(t.GetField("B"), "bbb");
  EXPECT_EQ(t.GetField("C"), "");
}

TEST(DbfTableTest, AtMostFiftyFields) {
  TScratchDir dir;
  TDbfBuilder b;
  std::vector<std::string> row;
  for (int i = 1; i <= 60; ++i) {
    b.Field("F" + std::to_string(i), 2);
    row.push_back(std::to_string(i));
  }
  b.Row(row);
  TDbfTable t;
  ASSERT_TRUE(t.Open(dir.Write("w.dbf", b.Bytes())));
  EXPECT_EQ(t.FieldCount(), TDbfTable::kMaxFields);
  EXPECT_EQ(t.GetField("F50"), "50");
  // Fields past the limit are dropped from the list, so F51 is an unknown name here although its
  // bytes are in the record.
  EXPECT_EQ(t.GetField("F51"), "");
}

// FoxPro writes a 263-byte link area behind the terminator; it holds no fields.
TEST(DbfTableTest, TerminatorEndsTheFieldList) {
  TScratchDir dir;
  TDbfBuilder b = Kunden();
  // 10 + 253 = 263 bytes. Working the field count out from the header length alone would give (129
  // + 263 - 33) / 32 = 11 fields instead of 3, so the list has to stop at the terminator.
  b.AfterTerminator = std::string("kunden.dbc") + std::string(253, '\0');
  TDbfTable t;
  ASSERT_TRUE(t.Open(dir.Write("f.dbf", b.Bytes())));
  EXPECT_EQ(t.FieldCount(), 3);
  EXPECT_EQ(t.GetField("ORT"), "Berlin");
}

TEST(DbfTableTest, FilesThatAreNoTables) {
  TScratchDir dir;
  // Changes only the announced header length. 33 is the size of a header without any field, so 32
  // is just too short, and 60000 lies far behind the end of this small file.
  const auto withHeader = [](uint16_t headerLen) {
    TDbfBuilder b = Kunden();
    b.HeaderLength = headerLen;
    return b.Bytes();
  };
  TDbfBuilder zeroLen = Kunden();
  zeroLen.RecordLength = 0;
  struct {
    const char* what;
    std::string bytes;
  } const cases[] = {
      {"empty file", ""},
      {"short header", std::string(20, '\x03')},
      {"header length 32", withHeader(32)},
      {"header length 0", withHeader(0)},
      {"header beyond the file", withHeader(60000)},
      {"record length 0", zeroLen.Bytes()},
  };
  for (const auto& c : cases) {
    TDbfTable t;
    EXPECT_FALSE(t.Open(dir.Write("x.dbf", c.bytes))) << c.what;
    EXPECT_EQ(t.Status(), kDbfNotATable) << c.what;
    EXPECT_EQ(t.FieldCount(), 0) << c.what;
    EXPECT_FALSE(t.IsOpen());
  }
  TDbfTable t;
  // The dot keeps .dbf from being added, so the path names the directory itself. The system's
  // error comes back here, not kDbfNotATable.
  EXPECT_FALSE(t.Open(dir.Dir().string() + "/."));
  EXPECT_EQ(t.Status(), EISDIR);
}

// dBASE III, IV, 5, FoxPro and Visual FoxPro share the layout the reader
// reads; dBASE 7 (48-byte field descriptors) is refused, not shown blank.
TEST(DbfTableTest, DbaseSevenIsRefused) {
  TScratchDir dir;
  const struct {
    uint8_t version;
    bool opens;
  } cases[] = {{0x03, true}, {0x83, true}, {0x8B, true},  {0x05, true},
               {0x30, true}, {0xF5, true}, {0x04, false}, {0x8C, false}};
  // Only the version byte differs between the cases, so it alone decides. The kinds that can have
  // a memo file open without one as well.
  for (const auto& c : cases) {
    TDbfBuilder b = Kunden();
    b.Version = c.version;
    TDbfTable t;
    EXPECT_EQ(t.Open(dir.Write("v.dbf", b.Bytes())), c.opens) << int{c.version};
    EXPECT_EQ(t.Status(), c.opens ? 0 : kDbfUnreadVersion) << int{c.version};
  }
}

TEST(DbfTableTest, ReadOnlyFileOpens) {
  TScratchDir dir;
  const std::string path = dir.Write("r.dbf", Kunden().Bytes());
  // Without write permission for anybody, Open must manage with read access.
  ASSERT_EQ(chmod(path.c_str(), 0444), 0);
  TDbfTable t;
  EXPECT_TRUE(t.Open(path));
  EXPECT_EQ(t.GetField("NAME"), "Meier");
}

TEST(DbfTableTest, ValuesAreConvertedFromTheCodePage) {
  TScratchDir dir;
  struct {
    uint8_t driver;
    int override;
    std::string raw;
    std::string text;
  } const cases[] = {
      {0x00, 0, "M\x81ller", "Müller"},                 // no driver byte: 437
      {0x01, 0, "\x8e\x99\x9a\xe1", "ÄÖÜß"},            // 437
      {0x02, 0, "\x81\xd1", "üÐ"},                      // 850
      {0x03, 0, "M\xfcller", "Müller"},                 // 1252
      {0x57, 0, "\xc4rger", "Ärger"},                   // 1252 (ANSI)
      {0x26, 0, "\x8f\xe0\xa8\xa2\xa5\xe2", "Привет"},  // 866
      {0xC9, 0, "\xcf\xf0\xe8", "При"},                 // 1251
      {0xC8, 0, "Je\x9at\xec", "Ještě"},                // 1250
      {0x03, 0, "Müller", "Müller"},                    // valid UTF-8 stays
      {0x00, 866, "\x8f\xe0\xa8", "При"},               // the override wins
      {0x26, 437, "\x8f\xe0\xa8", "Åα¿"},
      {0x00, 9999, "M\x81ller", "Müller"},  // unknown page: 437
      {0x03, 0, "a\x81z", "aüz"},           // undefined in 1252: 437 glyph
      {0x02, 0, "Tab\tEnde", "Tab\tEnde"},  // control codes stay
  };
  // GetField gives the converted UTF-8 text, while RawField, which counts fields from 1, gives the
  // bytes as stored. Both come without the blanks that fill the field up to 20. An override of 0
  // leaves the choice to the driver byte.
  for (const auto& c : cases) {
    TDbfBuilder b;
    b.Driver = c.driver;
    b.Field("NAME", 20).Row({c.raw});
    TDbfTable t;
    ASSERT_TRUE(t.Open(dir.Write("c.dbf", b.Bytes()), c.override));
    EXPECT_EQ(t.GetField("NAME"), c.text) << int{c.driver} << " " << c.override;
    EXPECT_EQ(t.RawField(1), c.raw);
  }
}

}  // namespace
