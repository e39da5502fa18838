#include "viewers/dbf_lines.h"

#include <algorithm>
#include <cstring>

void TDbfLines::Add(std::string_view line) {
  if (Blocks.empty() || BlockUsed + line.size() > kBlockBytes) {
    Blocks.push_back(std::make_unique_for_overwrite<char[]>(std::max(kBlockBytes, line.size())));
    BlockUsed = 0;
  }
  char* at = Blocks.back().get() + BlockUsed;
  if (!line.empty()) std::memcpy(at, line.data(), line.size());
  BlockUsed += line.size();
  Index.push_back({at, static_cast<uint32_t>(line.size())});
}

std::size_t TDbfLines::MemoryAfterAdding(std::size_t lineBytes) const {
  std::size_t blocks = Blocks.size() * kBlockBytes;
  if (Blocks.empty() || BlockUsed + lineBytes > kBlockBytes)
    blocks += std::max(kBlockBytes, lineBytes);
  // The index grows by doubling: count the capacity it would have.
  std::size_t capacity = Index.capacity();
  if (Index.size() == capacity) capacity = std::max<std::size_t>(1, capacity * 2);
  return blocks + capacity * sizeof(TRef);
}

void TDbfLines::SortUnique() {
  const auto less = [](const TRef& a, const TRef& b) {
    const int c = std::memcmp(a.Data, b.Data, std::min(a.Size, b.Size));
    return c != 0 ? c < 0 : a.Size < b.Size;
  };
  const auto equal = [](const TRef& a, const TRef& b) {
    return a.Size == b.Size && std::memcmp(a.Data, b.Data, a.Size) == 0;
  };
  std::sort(Index.begin(), Index.end(), less);
  Index.erase(std::unique(Index.begin(), Index.end(), equal), Index.end());
}
