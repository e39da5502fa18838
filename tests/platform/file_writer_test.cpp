/*
 * Replaces a longer file and reads it back, then checks the errno for a missing parent directory
 * and for a directory as target.
 */
#include "platform/file_writer.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <sstream>

#include "tests/support/scratch_dir.h"

namespace {

TEST(FileWriter, ReplacesTheFileOrReportsTheError) {
  TScratchDir dir;
  const std::string path = dir.Write("out.txt", "old and longer content");
  // The explicit length 5 keeps the NUL byte in the content.
  ASSERT_EQ(WriteWholeFile(path, std::string("new\0\n", 5)), 0);
  std::ifstream in(path, std::ios::binary);
  std::stringstream read;
  read << in.rdbuf();
  EXPECT_EQ(read.str(), std::string("new\0\n", 5));
  EXPECT_EQ(WriteWholeFile((dir.Dir() / "no" / "such").string(), "x"), ENOENT);
  EXPECT_EQ(WriteWholeFile(dir.Dir().string(), "x"), EISDIR);
}

}  // namespace
