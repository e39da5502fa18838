#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

// The process's current directory; "" when it cannot be read (for example
// when it has been removed).
std::string CurrentDirectory();
// Makes path the current directory. Returns 0, or the errno of the failure.
int ChangeDirectory(const std::string& path);

enum class TEntryKind { File, Directory };

// One name of a directory, byte for byte as the system gives it. A symbolic
// link counts as what it points to; a dangling or looping link counts as a
// file, so that it stays visible and can be named.
struct TDirEntry {
  std::string Name;
  TEntryKind Kind = TEntryKind::File;
};

// The names of a directory without "." and "..", in the order the system
// gives them. Error is 0, or the errno that stopped the reading; the
// entries read before an error are kept.
struct TDirListing {
  std::vector<TDirEntry> Entries;
  int Error = 0;
  bool Cancelled = false;  // goOn stopped the reading; Entries holds what was read
};
// A huge directory is read in pieces; between two of them goOn, where
// given, gets the count of names so far and says whether to read on.
inline constexpr std::size_t kDirPieceNames = 4096;
using TDirGoOn = std::function<bool(std::size_t namesSoFar)>;
TDirListing ReadDirectory(const std::string& path, const TDirGoOn& goOn = {});

// What the system says about a name (following links). Error is 0 or the
// errno of the failure; for a dangling link the facts are the link's own.
struct TFileFacts {
  bool Exists = false;
  bool IsDirectory = false;
  std::uint64_t Size = 0;
  std::time_t Modified = 0;
  int Error = 0;
};
TFileFacts GetFileFacts(const std::string& path);
bool IsDirectory(const std::string& path);

// The current directory held open, so that the process can return to it
// even when its name has changed or it has been removed meanwhile.
class TSavedDirectory {
 public:
  enum class TRestore {
    Done,     // back in the directory, which still exists under its name
    Removed,  // back in it, but it no longer exists under its name
    Failed,   // could not go back; the current directory is unchanged
  };

  TSavedDirectory();
  ~TSavedDirectory();
  TSavedDirectory(const TSavedDirectory&) = delete;
  TSavedDirectory& operator=(const TSavedDirectory&) = delete;

  // The name the directory had when it was saved ("" when unknown).
  const std::string& Path() const { return SavedPath; }
  TRestore Restore() const;

 private:
  std::string SavedPath;
  int Fd = -1;
};
