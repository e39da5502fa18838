/*
 * Checks directory listings, file facts and the return to a saved working directory against real
 * entries in a scratch directory. Failures are expected as errno values inside the results. The
 * working directory belongs to the whole process, so the test that changes it notes the old one
 * first and goes back at its end.
 */
#include "platform/directory.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>

#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

// The pointer goes into listing.Entries, so the listing must outlive it; null means that no entry
// has exactly these bytes.
const TDirEntry* Find(const TDirListing& listing, const std::string& name) {
  for (const TDirEntry& e : listing.Entries)
    if (e.Name == name) return &e;
  return nullptr;
}

TEST(ReadDirectory, NamesAreRawBytesWithTheirKinds) {
  TScratchDir tmp;
  tmp.Write("plain.txt", "abc");
  // The literal is split because a hex escape takes in every hex digit after it, and the 'e' would
  // join \xE1. The bytes are not valid UTF-8.
  tmp.Write(
      "Gr\x81\xE1"
      "e \x01.txt",
      "");
  fs::create_directory(tmp.Dir() / "sub");
  fs::create_symlink(tmp.Dir() / "sub", tmp.Dir() / "link-to-dir");
  fs::create_symlink(tmp.Dir() / "missing", tmp.Dir() / "dangling");
  // A link to itself can never be resolved, yet it must be listed, as a File like the dangling
  // one.
  fs::create_symlink(tmp.Dir() / "loop", tmp.Dir() / "loop");

  const TDirListing listing = ReadDirectory(tmp.Dir().string());
  EXPECT_EQ(listing.Error, 0);
  EXPECT_EQ(listing.Entries.size(), 6u);
  EXPECT_EQ(Find(listing, "."), nullptr);
  EXPECT_EQ(Find(listing, ".."), nullptr);
  struct Case {
    const char* name;
    TEntryKind kind;
  };
  const Case cases[] = {
      {"plain.txt", TEntryKind::File},
      {"Gr\x81\xE1"
       "e \x01.txt",
       TEntryKind::File},
      {"sub", TEntryKind::Directory},
      {"link-to-dir", TEntryKind::Directory},
      {"dangling", TEntryKind::File},
      {"loop", TEntryKind::File},
  };
  for (const Case& c : cases) {
    const TDirEntry* e = Find(listing, c.name);
    ASSERT_NE(e, nullptr) << c.name;
    EXPECT_EQ(e->Kind, c.kind) << c.name;
  }
}

TEST(ReadDirectory, ErrorsAreValues) {
  TScratchDir tmp;
  const std::string file = tmp.Write("file", "");
  EXPECT_EQ(ReadDirectory((tmp.Dir() / "missing").string()).Error, ENOENT);
  EXPECT_EQ(ReadDirectory(file).Error, ENOTDIR);
  // Root passes the permission checks, so mode 0 would not give it EACCES.
  if (geteuid() != 0) {
    const fs::path locked = tmp.Dir() / "locked";
    fs::create_directory(locked);
    chmod(locked.c_str(), 0);
    const TDirListing listing = ReadDirectory(locked.string());
    EXPECT_EQ(listing.Error, EACCES);
    EXPECT_TRUE(listing.Entries.empty());
    chmod(locked.c_str(), 0700);
  }
}

TEST(FileFacts, SizeTimeAndKindFollowLinks) {
  TScratchDir tmp;
  const std::string file = tmp.Write("data", "12345");
  const fs::path link = tmp.Dir() / "dangling";
  fs::create_symlink(tmp.Dir() / "missing", link);

  const TFileFacts facts = GetFileFacts(file);
  EXPECT_TRUE(facts.Exists);
  EXPECT_FALSE(facts.IsDirectory);
  EXPECT_EQ(facts.Size, 5u);
  EXPECT_NEAR(static_cast<double>(facts.Modified), static_cast<double>(time(nullptr)), 60.0);

  EXPECT_TRUE(GetFileFacts(tmp.Dir().string()).IsDirectory);
  EXPECT_TRUE(IsDirectory(tmp.Dir().string()));
  EXPECT_FALSE(IsDirectory(file));
  EXPECT_FALSE(IsDirectory(""));

  const TFileFacts dangling = GetFileFacts(link.string());
  // The link itself is there though its target is not, so Exists holds and Error tells of the
  // target.
  EXPECT_TRUE(dangling.Exists);
  EXPECT_EQ(dangling.Error, ENOENT);
  EXPECT_FALSE(GetFileFacts((tmp.Dir() / "missing").string()).Exists);
}

TEST(SavedDirectory, ReturnsEvenWhenTheDirectoryWasRemoved) {
  const std::string start = CurrentDirectory();
  TScratchDir tmp;
  const fs::path saved = tmp.Dir() / "saved";
  const fs::path other = tmp.Dir() / "other";
  fs::create_directory(saved);
  fs::create_directory(other);
  ASSERT_EQ(ChangeDirectory(saved.string()), 0);
  {
    // Made after the change into saved, so that is the directory it keeps.
    const TSavedDirectory keep;
    EXPECT_EQ(keep.Path(), saved.string());
    ASSERT_EQ(ChangeDirectory(other.string()), 0);
    EXPECT_EQ(keep.Restore(), TSavedDirectory::TRestore::Done);
    EXPECT_EQ(CurrentDirectory(), saved.string());

    ASSERT_EQ(ChangeDirectory(other.string()), 0);
    // With its name gone, the directory can no longer be reached by path; Restore must still get
    // back into it and say Removed instead of Done.
    fs::remove(saved);
    EXPECT_EQ(keep.Restore(), TSavedDirectory::TRestore::Removed);
    // Back in the removed directory: the process names no other one.
    EXPECT_EQ(CurrentDirectory(), "");
  }
  // Otherwise later tests in this process would start in a directory that is gone.
  ASSERT_EQ(ChangeDirectory(start), 0);
}

}  // namespace
