#include "viewers/dbf_lines.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

uint64_t PrefixOf(std::string_view line) {
  uint64_t prefix = 0;
  for (std::size_t i = 0; i < 8; ++i)
    prefix = (prefix << 8) | (i < line.size() ? static_cast<unsigned char>(line[i]) : 0u);
  return prefix;
}

// Compares the bytes from..n of a and b, eight at a time: most lines of a
// table view share long beginnings, and a call of memcmp per comparison
// costs more than the comparing.
int CompareFrom(const char* a, const char* b, std::size_t from, std::size_t n) {
  std::size_t i = from;
  if constexpr (std::endian::native == std::endian::little) {
    for (; i + 8 <= n; i += 8) {
      uint64_t x = 0;
      uint64_t y = 0;
      std::memcpy(&x, a + i, 8);
      std::memcpy(&y, b + i, 8);
      if (x != y) return __builtin_bswap64(x) < __builtin_bswap64(y) ? -1 : 1;
    }
  }
  for (; i < n; ++i) {
    if (a[i] != b[i])
      return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[i]) ? -1 : 1;
  }
  return 0;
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

bool TDbfLines::Less(const TRef& a, const TRef& b) {
  if (a.Prefix != b.Prefix) return a.Prefix < b.Prefix;
  // Equal prefixes: the bytes they hold are equal, compare behind them.
  const std::size_t common = std::min(a.Size, b.Size);
  const std::size_t skip = std::min<std::size_t>(common, sizeof a.Prefix);
  const int c = CompareFrom(a.Data, b.Data, skip, common);
  return c != 0 ? c < 0 : a.Size < b.Size;
}

bool TDbfLines::Equal(const TRef& a, const TRef& b) {
  return a.Prefix == b.Prefix && a.Size == b.Size && std::memcmp(a.Data, b.Data, a.Size) == 0;
}

void TDbfLines::SortUnique() {
  std::sort(Index.begin(), Index.end(), Less);
  Index.erase(std::unique(Index.begin(), Index.end(), Equal), Index.end());
}

void TDbfLines::SortUniqueByKeys(const TDbfLines& keys) {
  struct TKeyed {
    TRef Key;
    TRef Line;
  };
  std::vector<TKeyed> keyed;
  keyed.reserve(Index.size());
  for (std::size_t i = 0; i < Index.size(); ++i) keyed.push_back({keys.Index[i], Index[i]});
  std::sort(keyed.begin(), keyed.end(), [](const TKeyed& a, const TKeyed& b) {
    if (Less(a.Key, b.Key)) return true;
    if (Less(b.Key, a.Key)) return false;
    return Less(a.Line, b.Line);
  });
  // Equal lines have equal keys, so they stand side by side.
  Index.clear();
  for (const TKeyed& k : keyed)
    if (Index.empty() || !Equal(Index.back(), k.Line)) Index.push_back(k.Line);
}
