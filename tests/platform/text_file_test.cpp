/*
 * Checks how TTextFile splits a file into lines. The helpers open a scratch file, call ReadLine
 * until it returns false and collect the lines; the tests then vary line ends, Ctrl-Z, the buffer
 * boundary and the line cap. Error and AtEnd are checked along the way, since callers tell a clean
 * end from a failed read by them.
 */
#include "platform/text_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "tests/support/scratch_dir.h"

namespace {

std::vector<std::string> AllLines(TTextFile& file) {
  std::vector<std::string> lines;
  std::string raw;
  while (file.ReadLine(raw)) lines.push_back(raw);
  return lines;
}

// Also checks after the last line that no error is set and the file is at its end, so each table
// case below covers that too.
std::vector<std::string> LinesOf(std::string_view bytes,
                                 std::size_t cap = TTextFile::kDefaultLineCap) {
  TScratchDir dir;
  TTextFile file(cap);
  EXPECT_EQ(file.Open(dir.Write("t.txt", bytes)), 0);
  auto lines = AllLines(file);
  EXPECT_EQ(file.Error(), 0);
  EXPECT_TRUE(file.AtEnd());
  return lines;
}

using Lines = std::vector<std::string>;

struct LineCase {
  const char* name;
  std::string bytes;
  Lines expected;
};

TEST(TextFile, SplitsLinesAtEveryLineEnd) {
  // In the mixed case CR LF ends "a", the lone CR ends an empty line, LF ends "b", the next LF
  // ends another empty line, and "c" needs no end. A line end closes a line and does not open a
  // new one, so "a\nb\n" gives two lines. The NUL case passes its length, as the literal would
  // otherwise stop at the NUL.
  const LineCase cases[] = {
      {"LF", "a\nb\n", {"a", "b"}},
      {"CR LF", "a\r\nb\r\n", {"a", "b"}},
      {"CR alone", "a\rb\r", {"a", "b"}},
      {"mixed", "a\r\n\rb\n\nc", {"a", "", "b", "", "c"}},
      {"LF CR is two ends", "a\n\rb", {"a", "", "b"}},
      {"no final line end", "a\nlast", {"a", "last"}},
      {"empty file", "", {}},
      {"only a line end", "\n", {""}},
      {"Ctrl-Z ends the text",
       std::string("a\nb\x1a"
                   "c\nd\n"),
       {"a", "b"}},
      {"Ctrl-Z at a line start",
       std::string("a\n\x1a"
                   "b\n"),
       {"a"}},
      {"Ctrl-Z first",
       std::string("\x1a"
                   "a\n"),
       {}},
      {"NUL is a character", std::string("a\0b\n", 4), {std::string("a\0b", 3)}},
  };
  for (const auto& c : cases) EXPECT_EQ(LinesOf(c.bytes), c.expected) << c.name;
}

TEST(TextFile, CrLfSplitAcrossTheBufferIsOneLineEnd) {
  // The buffer holds 64 KiB: put the CR as its last byte.
  std::string bytes(64 * 1024 - 1, 'x');
  bytes += "\r\nnext\n";
  // The 65535 x's and the CR fill the buffer, so the LF comes with the next fill. Taken as an end
  // of its own it would add an empty line between the two. The cap of 128 KiB keeps the long line
  // whole.
  const auto lines = LinesOf(bytes, 128 * 1024);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].size(), 64u * 1024 - 1);
  EXPECT_EQ(lines[1], "next");
}

TEST(TextFile, LongLineKeepsItsFirstBytesAndSkipsTheRest) {
  const std::string bytes = std::string(300, 'a') + std::string(200, 'b') + "\r\nnext\n";
  EXPECT_EQ(LinesOf(bytes, 300), (Lines{std::string(300, 'a'), "next"}));
  // Longer than the buffer as well.
  const std::string huge = std::string(200 * 1024, 'z') + "\nnext";
  const auto lines = LinesOf(huge);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].size(), TTextFile::kDefaultLineCap);
  EXPECT_EQ(lines[1], "next");
}

TEST(TextFile, AtEndAfterTheLastLineWithOrWithoutLineEnd) {
  TScratchDir dir;
  // AtEnd must turn true with the last line already, not only after a ReadLine that fails. In the
  // third text the junk behind Ctrl-Z does not count as more to read.
  for (const char* bytes : {"a\r\n", "a", "a\r\n\x1a junk"}) {
    TTextFile file;
    ASSERT_EQ(file.Open(dir.Write("t.txt", bytes)), 0);
    std::string raw;
    EXPECT_FALSE(file.AtEnd()) << bytes;
    ASSERT_TRUE(file.ReadLine(raw));
    EXPECT_EQ(raw, "a");
    EXPECT_TRUE(file.AtEnd()) << bytes;
    EXPECT_FALSE(file.ReadLine(raw));
  }
}

TEST(TextFile, RewindReadsFromTheStartAgain) {
  TScratchDir dir;
  TTextFile file;
  ASSERT_EQ(file.Open(dir.Write("t.txt", "one\ntwo\x1a")), 0);
  EXPECT_EQ(AllLines(file), (Lines{"one", "two"}));
  // The first pass ended at Ctrl-Z, so Rewind has to clear the end of the text as well as move the
  // position.
  file.Rewind();
  EXPECT_EQ(AllLines(file), (Lines{"one", "two"}));
}

TEST(TextFile, ReportsOpenAndReadErrors) {
  TScratchDir dir;
  TTextFile file;
  EXPECT_EQ(file.Open((dir.Dir() / "missing").string()), ENOENT);
  // A file that failed to open counts as at its end, so a loop that runs until AtEnd stops at
  // once.
  EXPECT_TRUE(file.AtEnd());

  // Opening a directory for reading succeeds; the failure shows only at the first read and must
  // end the text too.
  ASSERT_EQ(file.Open(dir.Dir().string()), 0);
  std::string raw;
  EXPECT_FALSE(file.ReadLine(raw));
  EXPECT_EQ(file.Error(), EISDIR);
  EXPECT_TRUE(file.AtEnd());
}

}  // namespace
