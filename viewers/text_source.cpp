#include "viewers/text_source.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

int TTextSource::Open(const std::string& path) {
  FilePath = path;
  const int error = File.Open(path);
  if (error != 0) return error;
  KnownSize = File.OpenedState().Size;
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

std::string_view TTextSource::Read(uint64_t offset, std::size_t count,
                                   std::vector<char>& scratch) const {
  const uint64_t size = Size();
  if (offset >= size) return {};
  count = static_cast<std::size_t>(std::min<uint64_t>(count, size - offset));
  if (Copied) {
    const std::size_t at = offset % kCopyBlock;
    const char* block = Blocks[offset / kCopyBlock].get();
    return {block + at, std::min(count, kCopyBlock - at)};
  }
  if (scratch.size() < count) scratch.resize(count);
  const long long n = File.ReadAt(offset, scratch.data(), count);
  return {scratch.data(), n > 0 ? static_cast<std::size_t>(n) : 0};
}

std::string_view TBlockCache::At(const TTextSource& source, uint64_t offset) {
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
