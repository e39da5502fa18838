// The tests' scratch directory: its path has one short form whatever TMPDIR
// says, and it goes away with everything in it.

#include "tests/support/scratch_dir.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

namespace {

TEST(ScratchDir, IsMadeInTmpWhateverTmpdirSays) {
  const char* old = getenv("TMPDIR");
  // The value is copied before setenv runs, because setenv may invalidate the pointer getenv gave.
  // The optional keeps an unset TMPDIR apart from an empty one, so each is put back as it was.
  const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
  setenv("TMPDIR", "/nonexistent/a folder with blanks", 1);
  std::string path;
  {
    const TScratchDir scratch;
    path = scratch.Dir().string();
    EXPECT_EQ(scratch.Masked(path + "/a.txt"), "/tmp/qz-XXXXXX/a.txt");
    EXPECT_TRUE(std::filesystem::is_directory(path));
  }
  if (saved)
    setenv("TMPDIR", saved->c_str(), 1);
  else
    unsetenv("TMPDIR");
  EXPECT_EQ(path.size(), TScratchDir::kMaskedPath.size());
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(ScratchDir, GoesAwayWithFoldersATestLeftClosed) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  std::string path;
  {
    const TScratchDir scratch;
    path = scratch.Dir().string();
    scratch.Write("a/b/c.txt", "x");
    EXPECT_EQ(scratch.Read("a/b/c.txt"), "x");
    // The inner folder is closed first. Then a has only its search bit, so it can be neither
    // listed nor changed, and a/b cannot even be entered. The destructor must give itself those
    // rights back before c.txt can go.
    chmod(scratch.Path("a/b").c_str(), 0);
    chmod(scratch.Path("a").c_str(), S_IXUSR);
  }
  EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
