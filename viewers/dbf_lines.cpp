#include "viewers/dbf_lines.h"

#include <algorithm>
#include <cstring>

namespace {

uint64_t PrefixOf(std::string_view line) {
  uint64_t prefix = 0;
  for (std::size_t i = 0; i < 8; ++i)
    prefix = (prefix << 8) | (i < line.size() ? static_cast<unsigned char>(line[i]) : 0u);
  return prefix;
}

}  // namespace

void TDbfLines::Add(std::string_view line) {
  if (Blocks.empty() || BlockUsed + line.size() > kBlockBytes) {
    Blocks.push_back(std::make_unique_for_overwrite<char[]>(std::max(kBlockBytes, line.size())));
    BlockUsed = 0;
  }
  char* at = Blocks.back().get() + BlockUsed;
  if (!line.empty()) std::memcpy(at, line.data(), line.size());
  BlockUsed += line.size();
  Index.push_back({at, static_cast<uint32_t>(line.size()), PrefixOf(line)});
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
    if (a.Prefix != b.Prefix) return a.Prefix < b.Prefix;
    // Equal prefixes: the bytes they hold are equal, compare behind them.
    const std::size_t common = std::min(a.Size, b.Size);
    const std::size_t skip = std::min<std::size_t>(common, sizeof a.Prefix);
    const int c = std::memcmp(a.Data + skip, b.Data + skip, common - skip);
    return c != 0 ? c < 0 : a.Size < b.Size;
  };
  const auto equal = [](const TRef& a, const TRef& b) {
    return a.Prefix == b.Prefix && a.Size == b.Size && std::memcmp(a.Data, b.Data, a.Size) == 0;
  };
  std::sort(Index.begin(), Index.end(), less);
  Index.erase(std::unique(Index.begin(), Index.end(), equal), Index.end());
}
