/*
 * Runs typed file names through ExpandFileName, which yields a full path, and CheckFileName, which
 * yields a verdict and, for a mask or directory, where to go next. Both take the listed directory,
 * the typed line and the current mask. The fixture supplies a directory with real entries, because
 * the outcome depends on what exists on disk.
 */
#include "framework/file_name.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

// dir/ with a.txt, "b c;d,e.txt", Makefile, sub/ and a dangling link.
class FileNameTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so this runs on a fresh directory every time.
  // The target of the link is never created.
  void SetUp() override {
    Dir = Tmp.Dir().string();
    Tmp.Write("a.txt", "");
    Tmp.Write("b c;d,e.txt", "");
    Tmp.Write("Makefile", "");
    fs::create_directory(Tmp.Dir() / "sub");
    fs::create_symlink(Tmp.Dir() / "gone", Tmp.Dir() / "dangling");
  }
  TScratchDir Tmp;
  std::string Dir;
};

TEST_F(FileNameTest, ExpandsAgainstTheListedDirectory) {
  struct Case {
    std::string line;
    std::string mask;
    std::string expected;
  };
  // Only a name without an extension that does not exist yet takes the mask's extension, and
  // wildcards drop out of it: *.T?T turns brief into brief.TT, and *.* leaves nothing to add. An
  // empty line stands for the mask itself.
  const Case cases[] = {
      {"*.TXT", "*.TXT", Dir + "/*.TXT"},
      {"", "*.TXT", Dir + "/*.TXT"},
      {"a.txt", "*.TXT", Dir + "/a.txt"},
      {"brief", "*.TXT", Dir + "/brief.TXT"},
      {"brief", "*.T?T", Dir + "/brief.TT"},
      {"brief", "*.*", Dir + "/brief"},
      // An existing name is never given another extension.
      {"Makefile", "*.TXT", Dir + "/Makefile"},
      {"sub", "*.TXT", Dir + "/sub"},
      {"sub/", "*.TXT", Dir + "/sub/*.TXT"},
      {"sub/../a.txt", "*.*", Dir + "/a.txt"},
      {"/etc/passwd", "*.TXT", "/etc/passwd"},
      {"neu.dat", "*.TXT", Dir + "/neu.dat"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ExpandFileName(Dir, c.line, c.mask), c.expected) << c.line << " with " << c.mask;
}

TEST_F(FileNameTest, ConfirmingDecidesWhatHappens) {
  struct Case {
    std::string line;
    TNameVerdict verdict;
  };
  // Joined by a slash, two of these make 481 characters. The directory part does not exist either,
  // yet TooLong is expected, so length takes precedence over BadDirectory.
  const std::string longName(240, 'x');
  // 128 characters, but more bytes than one directory entry can hold.
  std::string umlauts256Bytes;
  // Each ä takes two bytes in UTF-8, which gives 256.
  for (int i = 0; i < 128; ++i) umlauts256Bytes += "ä";
  const Case cases[] = {
      {"a.txt", TNameVerdict::Accept},
      {"neu.txt", TNameVerdict::Accept},
      {"b c;d,e.txt", TNameVerdict::Accept},
      {"neu mit blank, komma; semikolon.txt", TNameVerdict::Accept},
      {"dangling", TNameVerdict::Accept},
      {"*.doc", TNameVerdict::NewMask},
      {"sub/*.doc", TNameVerdict::NewMask},
      {"sub", TNameVerdict::NewDirectory},
      {"..", TNameVerdict::NewDirectory},
      {"sub/", TNameVerdict::NewDirectory},
      {"nosuch/x.txt", TNameVerdict::BadDirectory},
      {"nosuch/*.txt", TNameVerdict::BadDirectory},
      {"nosuch/", TNameVerdict::BadDirectory},
      {"a.txt/x", TNameVerdict::BadDirectory},
      {"", TNameVerdict::BadName},
      {"tab\there", TNameVerdict::BadName},
      {umlauts256Bytes, TNameVerdict::BadName},
      {longName + "/" + longName, TNameVerdict::TooLong},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CheckFileName(Dir, c.line, "*.*").Verdict, c.verdict) << c.line;

  const TNameCheck mask = CheckFileName(Dir, "sub/*.doc", "*.*");
  EXPECT_EQ(mask.Directory, Dir + "/sub");
  EXPECT_EQ(mask.Mask, "*.doc");
  // A directory typed without a mask keeps the mask passed in.
  const TNameCheck dir = CheckFileName(Dir, "sub", "*.TXT");
  EXPECT_EQ(dir.Directory, Dir + "/sub");
  EXPECT_EQ(dir.Mask, "*.TXT");
}

TEST_F(FileNameTest, AResultBeyond255CharactersIsRefusedNotCut) {
  // Fits as typed, but not once the mask's extension is added.
  const std::string name(255 - Dir.size() - 1, 'n');
  ASSERT_EQ(ExpandFileName(Dir, name, "*.*").size(), 255u);
  EXPECT_EQ(CheckFileName(Dir, name, "*.*").Verdict, TNameVerdict::Accept);
  EXPECT_EQ(CheckFileName(Dir, name, "*.TXT").Verdict, TNameVerdict::TooLong);
}

}  // namespace
