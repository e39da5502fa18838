#include "viewers/text_line_collection.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "tests/support/scratch_dir.h"

namespace {

constexpr std::size_t kPlenty = std::size_t{1} << 30;

TFileBytes BytesOf(std::string_view s, bool cut = false) {
  TFileBytes b;
  b.Data = TByteBuffer(s.size() + 1);
  std::memcpy(b.Data.get(), s.data(), s.size());
  b.Size = s.size();
  b.Cut = cut;
  return b;
}

std::vector<std::string> LinesOf(const TTextLineCollection& lines) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < lines.Count(); ++i) out.emplace_back(lines.Line(i).Bytes);
  return out;
}

using TLines = std::vector<std::string>;

TEST(TextLines, LineEndsCtrlZAndTheCut) {
  const std::string x300(300, 'x');
  const std::string x255(255, 'x');
  struct Case {
    const char* name;
    std::string bytes;
    TLines lines;
    int longest;
  };
  const Case cases[] = {
      {"empty", "", {}, 0},
      {"lengths 10, 80, 0",
       std::string(10, 'a') + "\r\n" + std::string(80, 'b') + "\r\n\r\n",
       {std::string(10, 'a'), std::string(80, 'b'), ""},
       80},
      {"last line without end", "ab\r\ncd", {"ab", "cd"}, 2},
      {"LF only", "ab\ncd\n", {"ab", "cd"}, 2},
      {"CR only", "ab\rcd\r", {"ab", "cd"}, 2},
      {"mixed ends", "a\rb\nc\r\nd\n\re", {"a", "b", "c", "d", "", "e"}, 1},
      {"only line ends", "\r\n\n\r", {"", "", ""}, 0},
      {"Ctrl-Z ends the text",
       "ab\r\ncd\x1a"
       "ef\r\n",
       {"ab", "cd"},
       2},
      {"Ctrl-Z first",
       "\x1a"
       "ab",
       {},
       0},
      {"300 characters", x300 + "\r\nnext\r\n", {x255, "next"}, 255},
      {"tab and controls stay", "a\tb\x01\r\n", {"a\tb\x01"}, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TTextLineCollection lines(BytesOf(c.bytes), kPlenty);
    EXPECT_EQ(LinesOf(lines), c.lines);
    EXPECT_EQ(lines.Longest(), c.longest);
    EXPECT_TRUE(lines.Complete());
  }
}

TEST(TextLines, TheCutCountsCharactersAndCodePageLinesHaveOneEachByte) {
  std::string umlauts;
  for (int i = 0; i < 300; ++i) umlauts += "ä";
  const std::string cp437(300, '\x84');
  const TTextLineCollection lines(BytesOf(umlauts + "\n" + cp437 + "\n" + "ä\x84"), kPlenty);
  ASSERT_EQ(lines.Count(), 3u);
  EXPECT_TRUE(lines.Line(0).Utf8);
  EXPECT_EQ(lines.Line(0).Bytes.size(), 510u);  // 255 two-byte characters
  EXPECT_FALSE(lines.Line(1).Utf8);
  EXPECT_EQ(lines.Line(1).Bytes.size(), 255u);
  EXPECT_FALSE(lines.Line(2).Utf8);
  EXPECT_EQ(lines.Line(2).Chars(), 3);
  EXPECT_EQ(lines.Longest(), 255);
}

TEST(TextLines, TheBudgetStopsTheIndexAndACutFileIsIncomplete) {
  const std::string text = "a\nb\nc\nd\n";
  // Room for the bytes and three index entries: two lines and their end.
  const TTextLineCollection lines(BytesOf(text),
                                  text.size() + 3 * TTextLineCollection::kBytesPerLine);
  EXPECT_EQ(LinesOf(lines), (TLines{"a", "b"}));
  EXPECT_FALSE(lines.Complete());

  EXPECT_FALSE(TTextLineCollection(BytesOf("a\nb", true), kPlenty).Complete());
  // Cut after a Ctrl-Z: the text ended before the cut.
  EXPECT_TRUE(TTextLineCollection(BytesOf("a\x1a"
                                          "b",
                                          true),
                                  kPlenty)
                  .Complete());
}

TEST(TextLines, LoadsRegularFilesOnlyAndNeverWaits) {
  TScratchDir dir;
  const std::string file = dir.Write("a.txt", "eins\r\nzwei\r\n");
  TTextLineCollection lines;
  EXPECT_EQ(LoadTextFile(file, kPlenty, lines), 0);
  EXPECT_EQ(LinesOf(lines), (TLines{"eins", "zwei"}));

  const std::string fifo = (dir.Dir() / "fifo").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(LoadTextFile(fifo, kPlenty, lines), ENODEV);         // no writer: would block
  EXPECT_EQ(LoadTextFile("/dev/zero", kPlenty, lines), ENODEV);  // never ends
  EXPECT_EQ(LoadTextFile(dir.Dir().string(), kPlenty, lines), EISDIR);
  EXPECT_EQ(LoadTextFile((dir.Dir() / "fehlt").string(), kPlenty, lines), ENOENT);
  // A regular file that tells no size until it is read.
  ASSERT_EQ(LoadTextFile("/proc/self/status", kPlenty, lines), 0);
  EXPECT_GT(lines.Count(), 5u);
  EXPECT_EQ(std::string(lines.Line(0).Bytes).rfind("Name:", 0), 0u);
}

TEST(TextLines, UnreadableFileFails) {
  if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
  TScratchDir dir;
  const std::string file = dir.Write("geheim.txt", "x\r\n");
  ASSERT_EQ(chmod(file.c_str(), 0), 0);
  TTextLineCollection lines;
  EXPECT_EQ(LoadTextFile(file, kPlenty, lines), EACCES);
}

TEST(TextLines, ABudgetSmallerThanTheFileReadsItsBeginning) {
  TScratchDir dir;
  std::string text;
  for (int i = 0; i < 1000; ++i) text += "zeile\r\n";
  const std::string file = dir.Write("gross.txt", text);
  TTextLineCollection lines;
  ASSERT_EQ(LoadTextFile(file, 800, lines), 0);
  EXPECT_FALSE(lines.Complete());
  EXPECT_GT(lines.Count(), 0u);
  EXPECT_LT(lines.Count(), 100u);
  for (std::size_t i = 0; i + 1 < lines.Count(); ++i) EXPECT_EQ(lines.Line(i).Bytes, "zeile");
}

TEST(TextLines, ASnapshotOutlivesTheFileShrinking) {
  TScratchDir dir;
  const std::string file = dir.Write("log.txt", "eins\nzwei\ndrei\n");
  TTextLineCollection lines;
  ASSERT_EQ(LoadTextFile(file, kPlenty, lines), 0);
  ASSERT_EQ(truncate(file.c_str(), 0), 0);
  EXPECT_EQ(LinesOf(lines), (TLines{"eins", "zwei", "drei"}));
}

}  // namespace
