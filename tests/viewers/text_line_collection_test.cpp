#include "viewers/text_line_collection.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/scratch_dir.h"

namespace {

constexpr std::size_t kPlenty = std::size_t{1} << 30;

using TLines = std::vector<std::string>;

TLines LinesOf(TTextLineCollection& lines) {
  TLines out;
  for (uint64_t i = 0; i < lines.Count(); ++i) out.emplace_back(lines.Line(i).Bytes);
  return out;
}

// Opens and indexes the file to its end, stepBytes at a time.
void Load(TTextLineCollection& lines, const std::string& file, std::size_t stepBytes,
          std::size_t budget = kPlenty) {
  ASSERT_EQ(lines.Open(file, budget, stepBytes), 0);
  lines.IndexAll();
}

TEST(TextLines, LineEndsCtrlZAndTheCutInOneStepOrMany) {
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
      {"umlauts split between steps", "ää\r\nx\r\n", {"ää", "x"}, 2},
  };
  TScratchDir dir;
  for (const Case& c : cases) {
    const std::string file = dir.Write("t.txt", c.bytes);
    // Pieces of one to seven bytes split CR LF pairs, long lines and the
    // characters of a line in every way.
    for (const std::size_t step :
         {std::size_t{1} << 20, std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{7}}) {
      SCOPED_TRACE(testing::Message() << c.name << ", steps of " << step);
      TTextLineCollection lines;
      Load(lines, file, step);
      EXPECT_EQ(LinesOf(lines), c.lines);
      EXPECT_EQ(lines.Longest(), c.longest);
      EXPECT_TRUE(lines.Complete());
    }
  }
}

TEST(TextLines, TheCutCountsCharactersAndCodePageLinesHaveOneEachByte) {
  std::string umlauts;
  for (int i = 0; i < 300; ++i) umlauts += "ä";
  const std::string cp437(300, '\x84');
  TScratchDir dir;
  for (const std::size_t step : {std::size_t{1} << 20, std::size_t{5}}) {
    TTextLineCollection lines;
    Load(lines, dir.Write("t.txt", umlauts + "\n" + cp437 + "\n" + "ä\x84"), step);
    ASSERT_EQ(lines.Count(), 3u);
    EXPECT_TRUE(lines.Line(0).Utf8);
    EXPECT_EQ(lines.Line(0).Bytes.size(), 510u);  // 255 two-byte characters
    EXPECT_FALSE(lines.Line(1).Utf8);
    EXPECT_EQ(lines.Line(1).Bytes.size(), 255u);
    EXPECT_FALSE(lines.Line(2).Utf8);
    EXPECT_EQ(lines.Line(2).Chars(), 3);
    EXPECT_EQ(lines.Longest(), 255);
  }
}

// Lines of many lengths, some far longer than the distance between the
// index's checkpoints: every line is found from the sparse index.
TEST(TextLines, EveryLineIsFoundFromTheSparseIndex) {
  TLines expected;
  std::string text;
  for (int i = 0; i < 5000; ++i) {
    std::string line = "Zeile " + std::to_string(i);
    if (i % 997 == 0) line += std::string(200000, 'y');
    if (i % 13 == 0) line += std::string(static_cast<std::size_t>(i % 300), 'z');
    text += line + (i % 3 == 0 ? "\r\n" : "\n");
    expected.push_back(KeepFirstChars(line).Bytes);
  }
  TScratchDir dir;
  TTextLineCollection lines;
  Load(lines, dir.Write("t.txt", text), std::size_t{1} << 16);
  EXPECT_EQ(LinesOf(lines), expected);
  // Backwards too, and where each starts.
  for (uint64_t i = lines.Count(); i-- > 4990;) EXPECT_EQ(lines.Line(i).Bytes, expected[i]);
  EXPECT_EQ(lines.LineAt(lines.LineStart(4321)), 4321u);
}

TEST(TextLines, TheBudgetStopsTheIndex) {
  std::string text;
  for (int i = 0; i < 1000; ++i) text += "zeile\r\n";
  TScratchDir dir;
  TTextLineCollection lines;
  // Room for three checkpoints: three times 64 lines.
  Load(lines, dir.Write("t.txt", text), 100, 3 * TLineIndex::kBytesPerEntry);
  EXPECT_EQ(lines.Count(), 3 * TLineIndex::kLinesPerCheckpoint);
  EXPECT_TRUE(lines.Cut());
  EXPECT_FALSE(lines.Complete());
  EXPECT_FALSE(lines.Indexing());
  for (uint64_t i = 0; i < lines.Count(); ++i) EXPECT_EQ(lines.Line(i).Bytes, "zeile");
}

TEST(TextLines, OpensRegularFilesOnlyAndNeverWaits) {
  TScratchDir dir;
  TTextLineCollection lines;
  const std::string fifo = (dir.Dir() / "fifo").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(lines.Open(fifo, kPlenty), ENODEV);         // no writer: would block
  EXPECT_EQ(lines.Open("/dev/zero", kPlenty), ENODEV);  // never ends
  EXPECT_EQ(TTextLineCollection().Open(dir.Dir().string(), kPlenty), EISDIR);
  EXPECT_EQ(TTextLineCollection().Open((dir.Dir() / "fehlt").string(), kPlenty), ENOENT);
  if (geteuid() != 0) {
    const std::string secret = dir.Write("geheim.txt", "x\r\n");
    ASSERT_EQ(chmod(secret.c_str(), 0), 0);
    EXPECT_EQ(TTextLineCollection().Open(secret, kPlenty), EACCES);
  }
}

// Files in /proc tell no size; they are copied in block by block, within
// the budget.
TEST(TextLines, AFileWithoutASizeIsReadToItsEndInSteps) {
  TTextLineCollection status;
  Load(status, "/proc/self/status", 16);
  EXPECT_TRUE(status.Complete());
  EXPECT_TRUE(status.IsCopy());
  EXPECT_GT(status.Count(), 5u);
  EXPECT_EQ(status.Line(0).Bytes.rfind("Name:", 0), 0u);

  // A huge one stops at the budget with no more than it allows.
  TTextLineCollection pagemap;
  const std::size_t budget = 3 * TTextSource::kCopyBlock;
  if (pagemap.Open("/proc/self/pagemap", budget) != 0) GTEST_SKIP() << "no pagemap";
  pagemap.IndexAll();
  EXPECT_TRUE(pagemap.Cut());
  EXPECT_GT(pagemap.Count(), 0u);
}

TEST(TextLines, TheLastLinesAreFoundBackwardsAsTheIndexFindsThem) {
  std::string text;
  for (int i = 0; i < 20000; ++i)
    text += "Zeile " + std::to_string(i) + (i % 2 == 0 ? "\r\n" : i % 3 == 0 ? "\r" : "\n");
  text += "ohne Ende";
  TScratchDir dir;
  TTextLineCollection lines;
  Load(lines, dir.Write("t.txt", text), 1 << 20);
  uint64_t end = 0;
  const std::vector<uint64_t> starts = lines.LastLineStarts(30, end);
  ASSERT_EQ(starts.size(), 30u);
  EXPECT_EQ(end, text.size());
  for (std::size_t i = 0; i < starts.size(); ++i)
    EXPECT_EQ(starts[i], lines.LineStart(lines.Count() - 30 + i)) << i;

  // A file shorter than the rows asked for gives all its lines.
  TTextLineCollection small;
  Load(small, dir.Write("s.txt", "a\r\nb\r\n"), 1 << 20);
  EXPECT_EQ(small.LastLineStarts(30, end), (std::vector<uint64_t>{0, 3}));
  EXPECT_EQ(end, 6u);
}

std::string Append(const std::string& file, const std::string& bytes) {
  FILE* f = std::fopen(file.c_str(), "ab");
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
  return file;
}

int64_t Modified(const std::string& file) {
  struct stat st {};
  EXPECT_EQ(stat(file.c_str(), &st), 0);
  return st.st_mtim.tv_sec;
}

void SetModified(const std::string& file, int64_t seconds) {
  const struct timespec times[2] = {{0, UTIME_OMIT}, {seconds, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
}

TEST(TextLines, ALookTellsAppendedFromChangedFiles) {
  using TChange = TTextLineCollection::TChange;
  TScratchDir dir;
  const std::string file = dir.Write("log.txt", "eins\nzwei\ndr");
  TTextLineCollection lines;
  Load(lines, file, 1 << 20);
  EXPECT_EQ(lines.Look(), TChange::None);
  // Appended, with the open last line going on.
  Append(file, "ei\nvier\n");
  EXPECT_EQ(lines.Look(), TChange::Grew);
  lines.IndexAll();
  EXPECT_EQ(LinesOf(lines), (TLines{"eins", "zwei", "drei", "vier"}));

  // More than the last bytes that are compared.
  static const std::string kLongLast = std::string(300, 'x') + "\n";
  struct Case {
    const char* name;
    void (*change)(const std::string& file, const TScratchDir& dir);
  };
  const Case cases[] = {
      {"shrunk",
       [](const std::string& f, const TScratchDir&) { ASSERT_EQ(truncate(f.c_str(), 3), 0); }},
      {"truncated to nothing",
       [](const std::string& f, const TScratchDir&) { ASSERT_EQ(truncate(f.c_str(), 0), 0); }},
      {"replaced by rename",
       [](const std::string& f, const TScratchDir& d) {
         const std::string fresh = d.Write("neu.txt", "ganz neu\n");
         ASSERT_EQ(std::rename(fresh.c_str(), f.c_str()), 0);
       }},
      {"rewritten longer",
       [](const std::string&, const TScratchDir& d) { d.Write("log.txt", std::string(100, 'n')); }},
      {"same size, older",
       [](const std::string& f, const TScratchDir& d) {
         d.Write("log.txt", "EINS\nZWEI\nDREI\nVIER\n" + kLongLast);
         SetModified(f, 1000);
       }},
      // The last bytes are the same: only the time tells.
      {"same size, newer",
       [](const std::string& f, const TScratchDir& d) {
         d.Write("log.txt", "EINS\nzwei\ndrei\nvier\n" + kLongLast);
         SetModified(f, Modified(f) + 1);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dir.Write("log.txt", "eins\nzwei\ndrei\nvier\n" + kLongLast);
    TTextLineCollection shown;
    Load(shown, file, 1 << 20);
    c.change(file, dir);
    EXPECT_EQ(shown.Look(), TChange::Replaced);
  }
  // A growing file may show its new time before its new size: one look
  // waits for the size, a second one with the same size reads anew.
  const std::string grows = dir.Write("wachsend.txt", "eins\n");
  const auto later = [&] { SetModified(grows, Modified(grows) + 10); };
  TTextLineCollection growing;
  Load(growing, grows, 1 << 20);
  Append(grows, "zwei\n");
  EXPECT_EQ(growing.Look(), TChange::Grew);
  later();
  EXPECT_EQ(growing.Look(), TChange::None);
  Append(grows, "drei\n");
  later();
  EXPECT_EQ(growing.Look(), TChange::Grew);
  growing.IndexAll();
  EXPECT_EQ(LinesOf(growing), (TLines{"eins", "zwei", "drei"}));
  later();
  EXPECT_EQ(growing.Look(), TChange::None);
  EXPECT_EQ(growing.Look(), TChange::Replaced);

  // A removed file stays as it was.
  TTextLineCollection kept;
  Load(kept, file, 1 << 20);
  ASSERT_EQ(unlink(file.c_str()), 0);
  EXPECT_EQ(kept.Look(), TChange::None);
  EXPECT_EQ(kept.Count(), 5u);
}

// Between looks, reading a line from a block not read before asks the file
// whether it changed: the rule of a look, on the open file.
TEST(TextLines, AReadBetweenLooksGivesNothingOfAChangedFile) {
  using TChange = TTextLineCollection::TChange;
  TScratchDir dir;
  // Three blocks of the cache; the last line lies in the third.
  const std::string line(1000, 'a');
  std::string text;
  for (int i = 0; i < 200; ++i) text += line + "\n";
  const std::string file = dir.Write("t.txt", text);
  const std::string kept = line.substr(0, 255);
  TTextLineCollection lines;
  Load(lines, file, 1 << 20);
  ASSERT_EQ(lines.Line(0).Bytes, kept);

  // Appended, then the new time before the new size: the look that found it
  // grown gives the read a grace, as it gives the next look.
  Append(file, "b\n");
  ASSERT_EQ(lines.Look(), TChange::Grew);
  SetModified(file, Modified(file) + 10);
  EXPECT_EQ(lines.Line(199).Bytes, kept);
  EXPECT_FALSE(lines.Changed());

  // Rewritten in place: what was read stays, what was not comes out empty.
  std::string other = text + "b\n";
  other.replace(150 * 1001, 1000, std::string(1000, 'x'));
  dir.Write("t.txt", other);
  SetModified(file, Modified(file) + 20);
  EXPECT_EQ(lines.Look(), TChange::None) << "the grace look";
  EXPECT_EQ(lines.Line(150).Bytes, "");
  EXPECT_TRUE(lines.Changed());
  EXPECT_EQ(lines.Line(0).Bytes, kept);
  EXPECT_FALSE(lines.Step());
  EXPECT_EQ(lines.Look(), TChange::Replaced);
}

// The next step's bytes are read ahead while a step is indexed; they count
// only if the file, asked when they are taken, is still the one read.
TEST(TextLines, BytesReadAheadOfAChangedFileAreNotIndexed) {
  TScratchDir dir;
  const std::string text(3 * 4096, 'a');
  struct Case {
    const char* name;
    std::string now;
  };
  const Case cases[] = {
      {"rewritten, same size", std::string(3 * 4096, 'b')},
      {"cut", std::string(4096 + 100, 'a')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = dir.Write("t.txt", text);
    TTextLineCollection lines;
    ASSERT_EQ(lines.Open(file, kPlenty, 4096), 0);
    ASSERT_TRUE(lines.Step());  // the second piece, and the third read ahead
    // Time for the worker to read it before the file changes.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    dir.Write("t.txt", c.now);
    SetModified(file, Modified(file) + 10);
    EXPECT_FALSE(lines.Step());
    EXPECT_TRUE(lines.Changed());
    EXPECT_EQ(lines.IndexedBytes(), 2 * 4096);
  }
}

}  // namespace
