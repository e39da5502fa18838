#include "viewers/dbf_memo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/scratch_dir.h"
#include "tests/viewers/dbf_builder.h"
#include "tests/viewers/dbf_memo_builder.h"
#include "viewers/dbf_table.h"

namespace {

// A table whose field NOTIZ holds the given block numbers.
std::string MemoTable(const std::vector<std::string>& blocks, uint8_t version = 0x83,
                      uint8_t driver = 0x02) {
  TDbfBuilder b;
  b.Version = version;
  b.Driver = driver;
  b.Field("NAME", 6).Field("NOTIZ", 10, 'M');
  for (const std::string& n : blocks)
    b.Row({"x", n.empty() ? n : std::string(10 - n.size(), ' ') + n});
  return b.Bytes();
}

// The NOTIZ values of every record, with memos shown.
std::vector<std::string> Notes(const std::string& path, std::size_t maxBytes = 4096) {
  TDbfTable t;
  EXPECT_TRUE(t.Open(path));
  t.ShowMemos(maxBytes);
  std::vector<std::string> notes;
  std::string v;
  for (bool more = t.HasRecord(); more; t.Next(), more = !t.Eof()) {
    t.FieldText(2, v);
    notes.push_back(v);
  }
  return notes;
}

TEST(DbfMemoTest, ReadsTheThreeLayouts) {
  struct {
    TDbfMemoKind kind;
    uint32_t blockSize;
    uint8_t version;
    const char* ext;
  } const cases[] = {
      {TDbfMemoKind::Dbase3, 512, 0x83, ".dbt"},
      {TDbfMemoKind::Dbase4, 64, 0x8B, ".dbt"},
      {TDbfMemoKind::Fox, 32, 0xF5, ".fpt"},
  };
  const std::string longText(700, 'L');  // over more than one block
  std::string utf8Text;
  for (int i = 0; i < 300; ++i) utf8Text += "ü";
  for (const auto& c : cases) {
    TScratchDir dir;
    TDbfMemoBuilder m{c.kind, c.blockSize, {}};
    m.Text(
         "Zeile 1\r\nGr\x94\xE1"
         "e")
        .Text(longText)
        .Text("")
        .Text(utf8Text);
    const std::vector<uint32_t> blocks = m.Blocks();
    dir.Write(std::string("kunden") + c.ext, m.Bytes());
    const std::string table =
        dir.Write("kunden.dbf", MemoTable({std::to_string(blocks[0]), std::to_string(blocks[1]), "",
                                           "0", std::to_string(blocks[3])},
                                          c.version));
    // Code page 850 as the table names it; line breaks stay for the glyphs.
    EXPECT_EQ(Notes(table),
              (std::vector<std::string>{"Zeile 1\r\nGröße", longText, "", "", utf8Text}))
        << c.ext << int(c.version);
    TDbfTable plain;
    ASSERT_TRUE(plain.Open(table));
    EXPECT_EQ(plain.GetField("NOTIZ"), "         1") << "without memos: the number";
    // Cut at the bytes asked for, whatever the layout.
    EXPECT_EQ(Notes(table, 100)[1], longText.substr(0, 100)) << c.ext;
    // A UTF-8 text cut inside a character stays UTF-8, one character shorter.
    EXPECT_EQ(Notes(table, 101)[4], utf8Text.substr(0, 100)) << c.ext;
  }
}

// Visual FoxPro keeps the block number in 4 binary bytes, often ending in NUL.
TEST(DbfMemoTest, BinaryBlockNumbers) {
  TScratchDir dir;
  TDbfMemoBuilder m{TDbfMemoKind::Fox, 64, {}};
  m.Text("eins").Text("zwei");
  dir.Write("v.fpt", m.Bytes());
  TDbfBuilder b;
  b.Version = 0x30;
  b.Field("NAME", 6).Field("NOTIZ", 4, 'M');
  b.Row({"a", std::string("\2\0\0\0", 4)}).Row({"b", std::string(4, '\0')});
  EXPECT_EQ(Notes(dir.Write("v.dbf", b.Bytes())), (std::vector<std::string>{"zwei", ""}));
}

TEST(DbfMemoTest, MissingAndCorruptMemos) {
  TScratchDir dir;
  TDbfMemoBuilder m{TDbfMemoKind::Dbase4, 512, {}};
  m.Text("gut");
  std::string bytes = m.Bytes();
  // Block 2: a memo whose length reaches beyond the file.
  bytes += std::string("\xFF\xFF\x08\x00\xFF\xFF\x00\x00", 8) + std::string(504, 'x');
  // Block 3: a length below its own header.
  bytes += std::string("\xFF\xFF\x08\x00\x04\x00\x00\x00", 8) + std::string(504, 'y');
  dir.Write("t.dbt", bytes);
  const std::string table = dir.Write("t.dbf", MemoTable({"1", "2", "3", "99", "12a", "1"}, 0x8B));
  EXPECT_EQ(Notes(table), (std::vector<std::string>{"gut", "(Memo defekt)", "(Memo defekt)",
                                                    "(Memo defekt)", "(Memo defekt)", "gut"}));

  // A FoxPro file with an absurd block size of 0, and one cut short.
  TDbfMemoBuilder fox{TDbfMemoKind::Fox, 64, {}};
  fox.Text(std::string(200, 'f'));
  std::string zero = fox.Bytes();
  zero[6] = zero[7] = '\0';
  dir.Write("z.fpt", zero);
  EXPECT_EQ(Notes(dir.Write("z.dbf", MemoTable({"1"}, 0xF5))),
            std::vector<std::string>{"(Memo defekt)"});
  dir.Write("s.fpt", fox.Bytes().substr(0, 100));
  EXPECT_EQ(Notes(dir.Write("s.dbf", MemoTable({"1"}, 0xF5))),
            std::vector<std::string>{"(Memo defekt)"});
  // A dBASE III text that reaches the end of the file without its end mark.
  dir.Write("e.dbt", std::string(512, '\0') + "bis zum Ende");
  EXPECT_EQ(Notes(dir.Write("e.dbf", MemoTable({"1"}))), std::vector<std::string>{"bis zum Ende"});

  // No memo file at all: only records that name a memo say so.
  EXPECT_EQ(Notes(dir.Write("ohne.dbf", MemoTable({"1", ""}))),
            (std::vector<std::string>{"(Memo fehlt)", ""}));
}

TEST(DbfMemoTest, MemoFileNameAsOnDisk) {
  struct {
    const char* table;
    const char* memo;
  } const cases[] = {
      {"KUNDEN.DBF", "KUNDEN.DBT"},
      {"kunden.dbf", "kunden.dbt"},
      {"KUNDEN.DBF", "kunden.dbt"},  // any case
      {"Kunden.dbf", "KUNDEN.Dbt"},
  };
  for (const auto& c : cases) {
    TScratchDir dir;
    dir.Write(c.memo, TDbfMemoBuilder{}.Text("da").Bytes());
    EXPECT_EQ(Notes(dir.Write(c.table, MemoTable({"1"}))), std::vector<std::string>{"da"})
        << c.table << " " << c.memo;
  }
}

}  // namespace
