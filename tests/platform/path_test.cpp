/*
 * Checks how paths are resolved against a base, split, joined and cut to their parent. The paths
 * are plain texts and need not exist.
 */
#include "platform/path.h"

#include <gtest/gtest.h>

namespace {

TEST(Path, NormalizeResolvesByTheTextAlone) {
  struct Case {
    const char* base;
    const char* path;
    const char* expected;
  };
  // Four ".." from "/home/u" reach "/" after two steps and stay there for the rest; "..." is an
  // ordinary name.
  const Case cases[] = {
      {"/home/u", "a.txt", "/home/u/a.txt"},
      {"/home/u", "/etc/", "/etc"},
      {"/home/u", "../x", "/home/x"},
      {"/home/u", "../../../..", "/"},
      {"/", "..", "/"},
      {"/home/u", "./a//b/./", "/home/u/a/b"},
      {"/home/u", "", "/home/u"},
      {"/", "", "/"},
      {"/a", "b c/d;e,f", "/a/b c/d;e,f"},
      {"/a", "...", "/a/..."},
  };
  for (const Case& c : cases)
    EXPECT_EQ(NormalizePath(c.base, c.path), c.expected) << c.base << " + " << c.path;
}

TEST(Path, SplitJoinAndParent) {
  EXPECT_EQ(SplitPath("/a/b.txt").Dir, "/a");
  EXPECT_EQ(SplitPath("/a/b.txt").Name, "b.txt");
  // The root keeps its slash, because an empty Dir means a path without a directory part, as for
  // "name".
  EXPECT_EQ(SplitPath("/x").Dir, "/");
  EXPECT_EQ(SplitPath("/x").Name, "x");
  EXPECT_EQ(SplitPath("sub/").Dir, "sub");
  EXPECT_EQ(SplitPath("sub/").Name, "");
  EXPECT_EQ(SplitPath("name").Dir, "");
  EXPECT_EQ(SplitPath("name").Name, "name");

  EXPECT_EQ(JoinPath("/", "a"), "/a");
  EXPECT_EQ(JoinPath("/a", "b"), "/a/b");
  EXPECT_EQ(JoinPath("/a/", "b"), "/a/b");
  EXPECT_EQ(JoinPath("/a", "/etc"), "/etc");

  EXPECT_EQ(ParentPath("/a/b"), "/a");
  EXPECT_EQ(ParentPath("/a"), "/");
  EXPECT_EQ(ParentPath("/"), "/");
}

}  // namespace
