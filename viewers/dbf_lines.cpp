#include "viewers/dbf_lines.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>
#include <utility>

namespace {

// The 8 bytes of a line from depth on, the first one highest, NUL bytes
// after its end.
uint64_t ChunkAt(const char* data, std::size_t size, std::size_t depth) {
  if constexpr (std::endian::native == std::endian::little) {
    if (size - depth >= 8) {
      uint64_t chunk = 0;
      std::memcpy(&chunk, data + depth, 8);
      return __builtin_bswap64(chunk);
    }
  }
  uint64_t chunk = 0;
  for (std::size_t i = depth; i < depth + 8; ++i)
    chunk = (chunk << 8) | (i < size ? static_cast<unsigned char>(data[i]) : 0u);
  return chunk;
}

uint64_t PrefixOf(std::string_view line) { return ChunkAt(line.data(), line.size(), 0); }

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
  Index.push_back({at, static_cast<uint32_t>(line.size()), static_cast<uint32_t>(Index.size()),
                   PrefixOf(line)});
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

// Lines are sorted a chunk of 8 bytes at a time: each group of lines that
// agree so far is sorted by its next chunk, kept beside the line, and only
// the runs of equal chunks go on to the one after. Lines of a table view
// share long beginnings, which a comparison of whole lines would read again
// and again from memory; here every line is read once a chunk.
bool TDbfLines::SortUnique(const TGoOn& goOn) {
  TSortPoll poll{&goOn};
  SortAll(
      Index.data(), Index.data() + Index.size(),
      [](TRef* run, TRef* end) {
        for (TRef* r = run + 1; r != end; ++r) r->Data = nullptr;
      },
      poll);
  Index.erase(
      std::remove_if(Index.begin(), Index.end(), [](const TRef& r) { return r.Data == nullptr; }),
      Index.end());
  if (!poll.Stopped) return true;
  // Back in the order added, each with its own first chunk.
  std::sort(Index.begin(), Index.end(),
            [](const TRef& a, const TRef& b) { return a.Number < b.Number; });
  for (TRef& r : Index) r.Prefix = PrefixOf({r.Data, r.Size});
  return false;
}

bool TDbfLines::TSortPoll::GoesOn(std::size_t lines) {
  if (Stopped) return false;
  Since += lines;
  if (Since >= kPollLines && GoOn != nullptr && *GoOn) {
    Since = 0;
    Stopped = !(*GoOn)();
  }
  return !Stopped;
}

// The keys are sorted in place of a second index, each telling the number
// of its line; then each key's place takes its line, so the sort needs no
// memory beyond the keys' own.
void TDbfLines::SortUniqueByKeys(TDbfLines keys) {
  SortUniqueByKeys(std::move(keys), std::numeric_limits<std::size_t>::max(), {});
}

bool TDbfLines::SortUniqueByKeys(TDbfLines keys, std::size_t prefixBytes, const TWholeKey& wholeKey,
                                 const TGoOn& goOn) {
  TSortPoll poll{&goOn};
  SortAll(
      keys.Index.data(), keys.Index.data() + keys.Index.size(),
      [&](TRef* run, TRef* end) {
        if (run->Size >= prefixBytes) {
          SortByWholeKeys(run, end, wholeKey, poll);
        } else {
          SortEqualKeys(run, end,
                        [this](const TRef& key) -> const TRef& { return Index[key.Number]; });
        }
      },
      poll);
  if (poll.Stopped) return false;
  std::size_t kept = 0;
  for (const TRef& key : keys.Index) {
    if (key.Data != nullptr) keys.Index[kept++] = Index[key.Number];
  }
  keys.Index.resize(kept);
  Index.swap(keys.Index);
  return true;
}

// Keys that are equal: their lines in byte order, and all but one of equal
// lines marked by a null Data.
template <typename LineOf>
void TDbfLines::SortEqualKeys(TRef* first, TRef* last, LineOf lineOf) {
  std::sort(first, last, [&](const TRef& a, const TRef& b) { return Less(lineOf(a), lineOf(b)); });
  // Marked from the end, so that each is compared before it is.
  for (TRef* r = last - 1; r != first; --r) {
    if (Equal(lineOf(*(r - 1)), lineOf(*r))) r->Data = nullptr;
  }
}

// Cut keys that are equal: the whole keys of their lines, sorted as all
// keys are, put the cut ones in their order.
void TDbfLines::SortByWholeKeys(TRef* first, TRef* last, const TWholeKey& wholeKey,
                                TSortPoll& poll) const {
  TDbfLines whole;
  std::string key;
  for (TRef* r = first; r != last; ++r) {
    if (!poll.GoesOn(1)) return;
    key.clear();
    wholeKey(At(r->Number), key);
    whole.Add(key);
  }
  const std::vector<TRef> cut(first, last);
  TRef* const wholeFirst = whole.Index.data();
  SortAll(
      wholeFirst, wholeFirst + whole.Index.size(),
      [&](TRef* run, TRef* end) {
        SortEqualKeys(run, end,
                      [&](const TRef& k) -> const TRef& { return Index[cut[k.Number].Number]; });
      },
      poll);
  if (poll.Stopped) return;
  for (const TRef& k : whole.Index) {
    *first = cut[k.Number];
    if (k.Data == nullptr) first->Data = nullptr;
    ++first;
  }
}

// How much of a line lies from depth on, up to one byte more than a chunk:
// lines of equal chunks that end within it are equal.
std::size_t TDbfLines::RestFrom(const TRef& r, std::size_t depth) {
  return std::min<std::size_t>(r.Size - depth, kChunkBytes + 1);
}

// Sorts first..last by the chunks in their Prefix, taken at depth, and
// hands each run of lines equal so far to onRun(run, end, goesOn); goesOn
// tells that the lines reach beyond the chunk. More lines than a poll's
// worth are first put in groups by the first byte in which their chunks
// differ, and each group is sorted on its own after a poll: lines that all
// begin alike would otherwise make one long std::sort without one.
template <typename OnRun>
void TDbfLines::SortByChunk(TRef* first, TRef* last, std::size_t depth, OnRun onRun,
                            TSortPoll& poll) {
  if (static_cast<std::size_t>(last - first) > kPollLines) {
    const std::size_t byte = FirstDifferingByte(first, last);
    if (byte < kChunkBytes) {
      const std::array<std::size_t, 257> starts = GroupByByte(first, last, byte);
      for (std::size_t b = 0; b < 256; ++b) {
        TRef* const groupFirst = first + starts[b];
        TRef* const groupLast = first + starts[b + 1];
        if (groupFirst == groupLast) continue;
        if (!poll.GoesOn(static_cast<std::size_t>(groupLast - groupFirst))) return;
        SortByChunk(groupFirst, groupLast, depth, onRun, poll);
      }
      return;
    }
  }
  const auto less = [depth](const TRef& a, const TRef& b) {
    return a.Prefix != b.Prefix ? a.Prefix < b.Prefix : RestFrom(a, depth) < RestFrom(b, depth);
  };
  // A padded column often gives a whole group the same chunk.
  if (std::adjacent_find(first, last, [&](const TRef& a, const TRef& b) {
        return less(a, b) || less(b, a);
      }) != last) {
    std::sort(first, last, less);
  }
  for (TRef* run = first; run != last;) {
    TRef* end = std::find_if(run + 1, last, [&](const TRef& r) { return less(*run, r); });
    onRun(run, end, RestFrom(*run, depth) > kChunkBytes);
    run = end;
  }
}

// Sorts all lines; each run of equal lines goes to onEqualRun(run, end),
// which may mark all but one by a null Data. Each Prefix is the line's
// first chunk again afterwards.
template <typename OnEqualRun>
void TDbfLines::SortAll(TRef* first, TRef* last, OnEqualRun onEqualRun, TSortPoll& poll) {
  const auto onRun = [&](TRef* run, TRef* end, bool goesOn) {
    if (!poll.GoesOn(static_cast<std::size_t>(end - run))) return;
    if (!goesOn) {
      if (end - run > 1) onEqualRun(run, end);
      return;
    }
    const uint64_t chunk = run->Prefix;
    SortFrom(run, end, kChunkBytes, onEqualRun, poll);
    for (TRef* r = run; r != end; ++r) r->Prefix = chunk;
  };
  SortByChunk(first, last, 0, onRun, poll);
}

// The first of the 8 bytes of the lines' Prefix in which they do not all
// agree; 8 when all Prefixes are equal.
std::size_t TDbfLines::FirstDifferingByte(const TRef* first, const TRef* last) {
  uint64_t differ = 0;
  for (const TRef* r = first; r != last; ++r) differ |= r->Prefix ^ first->Prefix;
  return static_cast<std::size_t>(std::countl_zero(differ)) / 8;
}

// Moves the lines into groups by byte number byte of their Prefix, in its
// order, in place (each line is moved once, to the next free place of its
// group); returns where each group starts, and the end.
std::array<std::size_t, 257> TDbfLines::GroupByByte(TRef* first, TRef* last, std::size_t byte) {
  const std::size_t shift = 56 - 8 * byte;
  const auto byteOf = [shift](const TRef& r) {
    return static_cast<std::size_t>((r.Prefix >> shift) & 0xFF);
  };
  std::array<std::size_t, 257> starts{};
  for (TRef* r = first; r != last; ++r) ++starts[byteOf(*r) + 1];
  for (std::size_t b = 0; b < 256; ++b) starts[b + 1] += starts[b];
  std::array<std::size_t, 256> next{};
  std::copy(starts.begin(), starts.end() - 1, next.begin());
  for (std::size_t b = 0; b < 256; ++b) {
    while (next[b] < starts[b + 1]) {
      TRef moving = first[next[b]];
      std::size_t to = byteOf(moving);
      while (to != b) {
        std::swap(moving, first[next[to]++]);
        to = byteOf(moving);
      }
      first[next[b]++] = moving;
    }
  }
  return starts;
}

// Sorts the lines of first..last, which agree in their first depth bytes.
// The largest run goes on in the loop and the others in calls, each of
// at most half the lines: the calls nest at most log2 of the count deep,
// however long the lines.
template <typename OnEqualRun>
void TDbfLines::SortFrom(TRef* first, TRef* last, std::size_t depth, OnEqualRun onEqualRun,
                         TSortPoll& poll) {
  while (last - first >= 2 && poll.GoesOn(static_cast<std::size_t>(last - first))) {
    if (last - first < kSmallGroup) {
      SortSmallGroup(first, last, depth, onEqualRun);
      return;
    }
    for (TRef* r = first; r != last; ++r) r->Prefix = ChunkAt(r->Data, r->Size, depth);
    TRef* largest = nullptr;
    TRef* largestEnd = nullptr;
    SortByChunk(
        first, last, depth,
        [&](TRef* run, TRef* end, bool goesOn) {
          if (poll.Stopped) return;
          if (!goesOn) {
            if (end - run > 1) onEqualRun(run, end);
          } else if (end - run <= largestEnd - largest) {
            SortFrom(run, end, depth + kChunkBytes, onEqualRun, poll);
          } else {
            if (largest != nullptr)
              SortFrom(largest, largestEnd, depth + kChunkBytes, onEqualRun, poll);
            largest = run;
            largestEnd = end;
          }
        },
        poll);
    first = largest;
    last = largestEnd;
    depth += kChunkBytes;
  }
}

// A few lines: sorted by comparing them whole from depth on.
template <typename OnEqualRun>
void TDbfLines::SortSmallGroup(TRef* first, TRef* last, std::size_t depth, OnEqualRun onEqualRun) {
  const auto compare = [depth](const TRef& a, const TRef& b) {
    const int c = CompareFrom(a.Data, b.Data, depth, std::min(a.Size, b.Size));
    return c != 0 ? c : (a.Size < b.Size ? -1 : (a.Size > b.Size ? 1 : 0));
  };
  std::sort(first, last, [&](const TRef& a, const TRef& b) { return compare(a, b) < 0; });
  for (TRef* run = first; run != last;) {
    TRef* end = std::find_if(run + 1, last, [&](const TRef& r) { return compare(*run, r) != 0; });
    if (end - run > 1) onEqualRun(run, end);
    run = end;
  }
}
