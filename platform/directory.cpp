/*
 * Lists directories, gathers file facts and moves the process between directories through POSIX
 * calls. A listing opens the directory once and settles uncertain entry kinds relative to that
 * open descriptor, so a change of the current directory meanwhile does not disturb it. A saved
 * directory keeps both a path and a descriptor; going back tries the descriptor first and needs
 * the path to tell whether the name still fits.
 */
#include "platform/directory.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

// The buffer doubles from 256 bytes up to 1 MiB: a path of 300 bytes fails once and fits in 512.
std::string CurrentDirectory() {
  // getcwd reports ERANGE while the buffer is too small for the path.
  for (std::size_t size = 256; size <= (std::size_t{1} << 20); size *= 2) {
    std::vector<char> buffer(size);
    if (getcwd(buffer.data(), buffer.size()) != nullptr) return std::string(buffer.data());
    if (errno != ERANGE) return std::string();
  }
  return std::string();
}

int ChangeDirectory(const std::string& path) {
  if (path.empty()) return ENOENT;
  return chdir(path.c_str()) == 0 ? 0 : errno;
}

namespace {

struct TDirCloser {
  void operator()(DIR* dir) const { closedir(dir); }
};

bool IsDotOrDotDot(const char* name) {
  return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0;
}

// The kind of an entry: the type readdir reports where it is certain, a
// stat of the name (following links) where it is not.
TEntryKind KindOf(int dirFd, const dirent& entry) {
#ifdef DT_DIR
  if (entry.d_type == DT_DIR) return TEntryKind::Directory;
  if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN) return TEntryKind::File;
#endif
  // Links and unreported types get here. The flag 0 makes fstatat follow links, and its failure,
  // as for a dangling link, ends in File.
  struct stat st {};
  if (fstatat(dirFd, entry.d_name, &st, 0) == 0 && S_ISDIR(st.st_mode))
    return TEntryKind::Directory;
  return TEntryKind::File;
}

}  // namespace

TDirListing ReadDirectory(const std::string& path, const TDirGoOn& goOn) {
  TDirListing listing;
  std::unique_ptr<DIR, TDirCloser> dir(opendir(path.empty() ? "/" : path.c_str()));
  if (!dir) {
    listing.Error = errno;
    return listing;
  }
  const int fd = dirfd(dir.get());
  for (;;) {
    // readdir returns null both at the end and on an error, and errno alone tells them apart;
    // KindOf may have left a value in it the round before.
    errno = 0;
    const dirent* entry = readdir(dir.get());
    if (entry == nullptr) {
      listing.Error = errno;
      break;
    }
    if (IsDotOrDotDot(entry->d_name)) continue;
    listing.Entries.push_back({entry->d_name, KindOf(fd, *entry)});
    const std::size_t count = listing.Entries.size();
    // Asked after 4096, 8192 and so on stored names; "." and ".." do not count.
    if (goOn && count % kDirPieceNames == 0 && !goOn(count)) {
      listing.Cancelled = true;
      break;
    }
  }
  return listing;
}

TFileFacts GetFileFacts(const std::string& path) {
  TFileFacts facts;
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) {
    // This error stays set even when lstat succeeds, so a dangling link has both Exists and Error.
    facts.Error = errno;
    if (lstat(path.c_str(), &st) != 0) return facts;
  }
  facts.Exists = true;
  facts.IsDirectory = S_ISDIR(st.st_mode);
  facts.Size = static_cast<std::uint64_t>(st.st_size);
  facts.Modified = st.st_mtime;
  return facts;
}

bool IsDirectory(const std::string& path) {
  struct stat st {};
  return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

namespace {

#ifdef O_PATH
// A handle that needs no read permission on the directory.
constexpr int kDirOpenFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;
#else
constexpr int kDirOpenFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
#endif

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

TSavedDirectory::TSavedDirectory() : SavedPath(CurrentDirectory()), Fd(open(".", kDirOpenFlags)) {}

TSavedDirectory::~TSavedDirectory() {
  if (Fd >= 0) close(Fd);
}

TSavedDirectory::TRestore TSavedDirectory::Restore() const {
  if (Fd >= 0 && fchdir(Fd) == 0) {
    struct stat held {};
    struct stat named {};
    // After a rename the old path may lead nowhere or to a different directory, so it must still
    // give the same device and inode as the descriptor.
    const bool stillNamed = !SavedPath.empty() && fstat(Fd, &held) == 0 &&
                            stat(SavedPath.c_str(), &named) == 0 && SameFile(held, named);
    return stillNamed ? TRestore::Done : TRestore::Removed;
  }
  // Reached without a descriptor or when fchdir fails; an empty SavedPath gives ENOENT and so
  // Failed.
  if (ChangeDirectory(SavedPath) == 0) return TRestore::Done;
  return TRestore::Failed;
}
