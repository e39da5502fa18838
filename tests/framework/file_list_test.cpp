/*
 * Compares what ReadFileEntries returns for real directories, and what THistoryStore keeps after a
 * run of additions. The listing tests build their entries in a TScratchDir and compare whole name
 * lists, so order counts as much as content. The history test works on one store throughout, so
 * its later expectations depend on the earlier additions.
 */
#include "framework/file_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "framework/history_store.h"
#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> Names(const TFileEntries& entries) {
  std::vector<std::string> names;
  for (const TDirEntry& e : entries.Items) names.push_back(e.Name);
  return names;
}

TEST(FileEntries, FilesThenDirectoriesThenParentEachByName) {
  TScratchDir tmp;
  for (const char* f : {"b.txt", "A.TXT", "c.doc", "a.txt", "Makefile", ".profile"})
    tmp.Write(f, "");
  for (const char* d : {"zeta", "Alpha", ".git"}) fs::create_directory(tmp.Dir() / d);
  const std::string dir = tmp.Dir().string();

  using List = std::vector<std::string>;
  struct Case {
    const char* mask;
    List names;
  };
  // The mask filters files without regard to case, and *.* takes Makefile although it has no dot.
  // Directories stay under all four masks, but .profile and .git appear only when the mask itself
  // starts with a dot.
  const Case cases[] = {
      {"*.*", {"A.TXT", "a.txt", "b.txt", "c.doc", "Makefile", "Alpha", "zeta", ".."}},
      {"*.txt", {"A.TXT", "a.txt", "b.txt", "Alpha", "zeta", ".."}},
      {"*.xyz", {"Alpha", "zeta", ".."}},
      {".*", {".profile", ".git", "Alpha", "zeta", ".."}},
  };
  for (const Case& c : cases) EXPECT_EQ(Names(ReadFileEntries(dir, c.mask)), c.names) << c.mask;

  const TFileEntries entries = ReadFileEntries(dir, "*.*");
  EXPECT_EQ(entries.Error, 0);
  EXPECT_EQ(entries.Items.front().Kind, TEntryKind::File);
  EXPECT_EQ(entries.Items.back().Kind, TEntryKind::Directory);
}

TEST(FileEntries, TheRootHasNoParentAndErrorsKeepTheParent) {
  for (const TDirEntry& e : ReadFileEntries("/", "*.*").Items) EXPECT_NE(e.Name, "..");
  TScratchDir tmp;
  const TFileEntries missing = ReadFileEntries((tmp.Dir() / "gone").string(), "*.*");
  EXPECT_EQ(missing.Error, ENOENT);
  EXPECT_EQ(Names(missing), std::vector<std::string>{".."});
}

TEST(HistoryStore, NewestFirstWithoutDuplicatesOrEmptyEntries) {
  THistoryStore store;
  EXPECT_TRUE(store.Entries(0).empty());
  store.Add(0, "/a");
  store.Add(0, "/b");
  // The empty string is dropped, and the second /a moves to the front instead of being listed
  // twice: /b, /a becomes /a, /b.
  store.Add(0, "");
  store.Add(0, "/a");
  store.Add(1, "/other");
  EXPECT_EQ(store.Entries(0), (std::vector<std::string>{"/a", "/b"}));
  EXPECT_EQ(store.Entries(1), std::vector<std::string>{"/other"});
  for (int i = 0; i < 40; ++i) store.Add(0, "/n" + std::to_string(i));
  EXPECT_EQ(store.Entries(0).size(), THistoryStore::kMaxEntries);
  EXPECT_EQ(store.Entries(0).front(), "/n39");
}

}  // namespace
