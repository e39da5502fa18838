#include "viewers/text_source.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

// How many of the last bytes read a look compares.
constexpr std::size_t kFingerprintBytes = 256;

}  // namespace

int TTextSource::Open(const std::string& path) {
  Ahead.Stop();
  FilePath = path;
  const int error = File.Open(path);
  if (error != 0) return error;
  Seen = File.OpenedState();
  KnownSize = Seen.Size;
  Copied = KnownSize == 0;
  return 0;
}

bool TTextSource::CopyMore(int& error) {
  error = 0;
  if (!Copied || CopyEnded) return false;
  const std::size_t used = CopiedBytes % kCopyBlock;
  if (used == 0 && CopiedBytes == Blocks.size() * kCopyBlock)
    Blocks.push_back(std::make_unique_for_overwrite<char[]>(kCopyBlock));
  const long long n = File.Read(Blocks.back().get() + used, kCopyBlock - used);
  if (n <= 0) {
    if (n < 0) error = errno;
    CopyEnded = true;
    return false;
  }
  CopiedBytes += static_cast<uint64_t>(n);
  return true;
}

// Cuts count to what is there from offset on; false when nothing is.
bool TTextSource::Clamp(uint64_t offset, std::size_t& count) const {
  const uint64_t size = Size();
  if (offset >= size) return false;
  count = static_cast<std::size_t>(std::min<uint64_t>(count, size - offset));
  return true;
}

std::string_view TTextSource::FromCopy(uint64_t offset, std::size_t count) const {
  const std::size_t at = offset % kCopyBlock;
  const char* block = Blocks[offset / kCopyBlock].get();
  return {block + at, std::min(count, kCopyBlock - at)};
}

std::string_view TTextSource::Read(uint64_t offset, std::size_t count, std::vector<char>& scratch) {
  if (!Clamp(offset, count)) return {};
  if (Copied) return FromCopy(offset, count);
  if (FoundChanged) return {};
  if (scratch.size() < count) scratch.resize(count);
  return Checked(scratch.data(), File.ReadAt(offset, scratch.data(), count), count);
}

std::string_view TTextSource::ReadThrough(uint64_t offset, std::size_t count) {
  if (!Clamp(offset, count)) return {};
  if (Copied) return FromCopy(offset, count);
  if (FoundChanged) return {};
  const char* bytes = nullptr;
  const long long n = Ahead.Read(offset, count, KnownSize, bytes);
  return Checked(bytes, n, count);
}

// The n bytes read of count, unless the read failed or the file changed.
// Fewer bytes than the file had: it was cut meanwhile. Asked after the read,
// not before, the file also tells of a write that the read met, since a write
// sets the file's time before its bytes; a piece read ahead is asked about
// when it is taken, later still.
std::string_view TTextSource::Checked(const char* bytes, long long n, std::size_t count) {
  if (n < 0) return {};
  TFileState now;
  if (static_cast<uint64_t>(n) < count || (File.State(now) && Rewritten(now))) {
    FoundChanged = true;
    return {};
  }
  return {bytes, count};
}

std::string TTextSource::LastBytesBefore(uint64_t end) const {
  const uint64_t from = end > kFingerprintBytes ? end - kFingerprintBytes : 0;
  std::string bytes(static_cast<std::size_t>(end - from), '\0');
  const long long n = File.ReadAt(from, bytes.data(), bytes.size());
  bytes.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
  return bytes;
}

void TTextSource::NoteLastBytes() {
  if (HasLastBytes || Copied) return;
  LastBytes = LastBytesBefore(KnownSize);
  HasLastBytes = true;
}

// The bytes before the end read are still those read.
bool TTextSource::EndAsRead() {
  NoteLastBytes();
  return LastBytesBefore(KnownSize) == LastBytes;
}

// What the open file's state says of the bytes read: they are gone or others
// when it is smaller, when it has the same size and an older time, or
// another time unless it just grew (a growing file may show its new time a
// moment before its new size), or when it is larger and its bytes before
// the old end are others.
bool TTextSource::Rewritten(const TFileState& now) {
  if (now.Size < KnownSize) return true;
  if (now.Size == KnownSize) {
    return now.ModifiedNs < Seen.ModifiedNs || (now.ModifiedNs != Seen.ModifiedNs && !GrewLastLook);
  }
  return !EndAsRead();
}

TTextSource::TChange TTextSource::Look() {
  if (Copied) return TChange::None;
  NoteLastBytes();
  if (FoundChanged) return TChange::Replaced;
  TFileState now;
  if (!File.State(now)) return TChange::None;
  TFileState named;
  const bool renamed = TViewedFile::PathState(FilePath, named) && !named.SameFile(now);
  if (renamed || Rewritten(now)) return TChange::Replaced;
  const bool sameSize = now.Size == KnownSize;
  if (sameSize && now.ModifiedNs != Seen.ModifiedNs) {
    // The one look that a file which just grew gets to show its new size.
    GrewLastLook = false;
    return TChange::None;
  }
  // Neither size nor time tells a rewrite that kept both: the bytes do.
  if (sameSize && !EndAsRead()) return TChange::Replaced;
  Seen = now;
  GrewLastLook = !sameSize;
  if (sameSize) return TChange::None;
  KnownSize = now.Size;
  LastBytes = LastBytesBefore(KnownSize);
  return TChange::Grew;
}

std::string_view TBlockCache::At(TTextSource& source, uint64_t offset) {
  const uint64_t start = offset - offset % kBlockSize;
  ++Uses;
  auto it = std::find_if(Entries.begin(), Entries.end(),
                         [&](const TEntry& e) { return e.Start == start; });
  // A block read short at the end of the file is read again once it grew.
  const bool stale = it != Entries.end() && it->Bytes.size() < kBlockSize &&
                     start + it->Bytes.size() < source.Size();
  if (it == Entries.end() || stale) {
    if (it == Entries.end()) {
      if (Entries.size() < kBlocks)
        it = Entries.emplace(Entries.end());
      else
        it = std::min_element(Entries.begin(), Entries.end(), [](const TEntry& a, const TEntry& b) {
          return a.LastUse < b.LastUse;
        });
    }
    it->Start = start;
    it->Bytes = source.Read(start, kBlockSize, it->Data);
  }
  it->LastUse = Uses;
  const auto skip = static_cast<std::size_t>(offset - start);
  return skip < it->Bytes.size() ? it->Bytes.substr(skip) : std::string_view();
}
