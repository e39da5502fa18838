/*
 * Checks that ReadTextBytes takes a source in whole, stops at Ctrl-Z and holds to a size limit.
 * Failures to open and failures to read come back in separate fields, and a pipe must work as well
 * as a file.
 */
#include "platform/text_bytes.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "tests/support/scratch_dir.h"

namespace {

TEST(TextBytes, ReadWholeUpToCtrlZOrTheLimit) {
  TScratchDir dir;
  struct Case {
    const char* name;
    std::string bytes;
    std::size_t limit;
    std::string kept;
    int error;
  };
  // Only the text before Ctrl-Z counts against the limit: ten bytes with Ctrl-Z as the fourth pass
  // a limit of 5 and give "123". Without it, six bytes give EFBIG and no bytes at all. The
  // literals are split after \x1a because a hex escape would swallow a following b or 4.
  const Case cases[] = {
      {"whole", "a\r\nb\n", 100, "a\r\nb\n", 0},
      {"empty", "", 100, "", 0},
      {"Ctrl-Z ends the text",
       "a\n\x1a"
       "b\n",
       100, "a\n", 0},
      {"exactly the limit", "12345", 5, "12345", 0},
      {"beyond the limit", "123456", 5, "", EFBIG},
      {"Ctrl-Z within the limit",
       "123\x1a"
       "456789",
       5, "123", 0},
  };
  for (const auto& c : cases) {
    const TTextBytes text = ReadTextBytes(dir.Write("t", c.bytes), c.limit);
    EXPECT_EQ(text.OpenError, 0) << c.name;
    EXPECT_EQ(text.ReadError, c.error) << c.name;
    EXPECT_EQ(text.Bytes, c.kept) << c.name;
  }
}

TEST(TextBytes, OpenAndReadErrors) {
  TScratchDir dir;
  EXPECT_EQ(ReadTextBytes((dir.Dir() / "missing").string(), 100).OpenError, ENOENT);
  const TTextBytes directory = ReadTextBytes(dir.Dir().string(), 100);
  EXPECT_EQ(directory.OpenError, 0);
  EXPECT_EQ(directory.ReadError, EISDIR);
}

TEST(TextBytes, PipeReadsWithoutRewinding) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const std::string script = "OBJECT=SUBMENU\nEND\n";
  ASSERT_EQ(write(fds[1], script.data(), script.size()), static_cast<ssize_t>(script.size()));
  // Without this close the reader would wait for more data and never see the end.
  close(fds[1]);
  const TTextBytes text = ReadTextBytes("/dev/fd/" + std::to_string(fds[0]), 1000);
  close(fds[0]);
  EXPECT_EQ(text.ReadError, 0);
  EXPECT_EQ(text.Bytes, script);
}

}  // namespace
