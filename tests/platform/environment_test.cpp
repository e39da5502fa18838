/*
 * Checks that an unset variable can be told from an empty one, and that changing the directory
 * gives 0 or the errno. Both tests touch state of the whole process and clear up at their end.
 */
#include "platform/environment.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>

#include "platform/directory.h"

TEST(EnvironmentTest, UnsetEmptyAndSetAreTold) {
  unsetenv("QZ_TEST_VARIABLE");
  EXPECT_FALSE(HasEnv("QZ_TEST_VARIABLE"));
  EXPECT_EQ(GetEnv("QZ_TEST_VARIABLE"), "");
  setenv("QZ_TEST_VARIABLE", "", 1);
  // GetEnv gives "" in both cases; HasEnv makes the difference.
  EXPECT_TRUE(HasEnv("QZ_TEST_VARIABLE"));
  EXPECT_EQ(GetEnv("QZ_TEST_VARIABLE"), "");
  setenv("QZ_TEST_VARIABLE", "wert mit ä", 1);
  EXPECT_EQ(GetEnv("QZ_TEST_VARIABLE"), "wert mit ä");
  unsetenv("QZ_TEST_VARIABLE");
}

TEST(DirectoryTest, ChangeDirectoryMovesAndReportsErrno) {
  const std::string start = CurrentDirectory();
  ASSERT_FALSE(start.empty());
  EXPECT_EQ(ChangeDirectory("/"), 0);
  EXPECT_EQ(CurrentDirectory(), "/");
  EXPECT_EQ(ChangeDirectory("/no/such/directory"), ENOENT);
  EXPECT_EQ(ChangeDirectory("/etc/passwd"), ENOTDIR);
  EXPECT_EQ(ChangeDirectory(""), ENOENT);
  EXPECT_EQ(CurrentDirectory(), "/");
  EXPECT_EQ(ChangeDirectory(start), 0);
  EXPECT_EQ(CurrentDirectory(), start);
}
