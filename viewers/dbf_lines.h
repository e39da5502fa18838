#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The lines of a table view, held in large blocks of bytes with an index
// of where each line lies: no heap string per line, so that millions of
// lines cost little more than their bytes.
class TDbfLines {
 public:
  TDbfLines() = default;
  TDbfLines(TDbfLines&&) noexcept = default;
  TDbfLines& operator=(TDbfLines&&) noexcept = default;
  TDbfLines(const TDbfLines&) = delete;
  TDbfLines& operator=(const TDbfLines&) = delete;

  std::size_t Count() const { return Index.size(); }
  std::string_view At(std::size_t i) const { return {Index[i].Data, Index[i].Size}; }

  // Appends a copy of line.
  void Add(std::string_view line);
  // What adding a line of lineBytes would make the lines hold in memory.
  std::size_t MemoryAfterAdding(std::size_t lineBytes) const;
  // Asked between groups of a sort, about once every kPollLines lines
  // sorted: false stops the sort.
  using TGoOn = std::function<bool()>;
  static constexpr std::size_t kPollLines = std::size_t{1} << 15;

  // Sorts the lines byte by byte (at equal beginnings the shorter first) and
  // keeps one of each run of equal lines. False when goOn stopped it: the
  // lines are then in the order added, without the equal ones found so far.
  bool SortUnique(const TGoOn& goOn = {});
  // The same with keys.At(i) the sort key of line i: in the keys' byte
  // order, lines of equal keys in their own byte order, equal lines once.
  void SortUniqueByKeys(TDbfLines keys);
  // The same with keys.At(i) the sort key of line i cut to prefixBytes:
  // lines whose keys agree in all those bytes are ordered by their whole
  // keys, which wholeKey(line, key) appends, made only for them. False when
  // goOn stopped it: the lines are then as they were.
  using TWholeKey = std::function<void(std::string_view line, std::string& key)>;
  bool SortUniqueByKeys(TDbfLines keys, std::size_t prefixBytes, const TWholeKey& wholeKey,
                        const TGoOn& goOn = {});

 private:
  struct TRef {
    const char* Data;
    uint32_t Size;
    uint32_t Number;  // of the line in the order added
    // The first 8 bytes, the first one highest: most comparisons of a sort
    // end here, without reaching into the line's bytes. While a sort goes
    // deeper, the 8 bytes it has reached.
    uint64_t Prefix;
  };
  // Counts the lines a sort has gone through and asks goOn now and then.
  struct TSortPoll {
    const TGoOn* GoOn = nullptr;
    std::size_t Since = 0;
    bool Stopped = false;
    // Before lines more are sorted: false once the sort is to stop.
    bool GoesOn(std::size_t lines);
  };
  static bool Less(const TRef& a, const TRef& b);
  static bool Equal(const TRef& a, const TRef& b);
  template <typename LineOf>
  static void SortEqualKeys(TRef* first, TRef* last, LineOf lineOf);
  void SortByWholeKeys(TRef* first, TRef* last, const TWholeKey& wholeKey, TSortPoll& poll) const;
  static std::size_t RestFrom(const TRef& r, std::size_t depth);
  template <typename OnRun>
  static void SortByChunk(TRef* first, TRef* last, std::size_t depth, OnRun onRun, TSortPoll& poll);
  static std::size_t FirstDifferingByte(const TRef* first, const TRef* last);
  static std::array<std::size_t, 257> GroupByByte(TRef* first, TRef* last, std::size_t byte);
  template <typename OnEqualRun>
  static void SortAll(TRef* first, TRef* last, OnEqualRun onEqualRun, TSortPoll& poll);
  template <typename OnEqualRun>
  static void SortFrom(TRef* first, TRef* last, std::size_t depth, OnEqualRun onEqualRun,
                       TSortPoll& poll);
  template <typename OnEqualRun>
  static void SortSmallGroup(TRef* first, TRef* last, std::size_t depth, OnEqualRun onEqualRun);
  static constexpr std::size_t kChunkBytes = 8;
  static constexpr std::ptrdiff_t kSmallGroup = 32;
  static constexpr std::size_t kBlockBytes = std::size_t{1} << 20;

  std::vector<std::unique_ptr<char[]>> Blocks;
  std::size_t BlockUsed = 0;  // bytes used of the last block
  std::vector<TRef> Index;
};
