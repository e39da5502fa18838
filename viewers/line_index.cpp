#include "viewers/line_index.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/text.h"
#include "viewers/byte_masks.h"
#include "viewers/kept_line.h"

namespace {

constexpr char kCr = '\r';
constexpr char kLf = '\n';

// The bits of a mask from its lowest set bit on, one at a time.
int TakeLowest(uint64_t& mask) {
  const int bit = std::countr_zero(mask);
  mask &= mask - 1;
  return bit;
}

// The number of set bits. std::popcount calls a library routine where the
// machine's baseline lacks the instruction (x86-64 without POPCNT).
int CountBits(uint64_t mask) {
  mask -= (mask >> 1) & 0x5555555555555555;
  mask = (mask & 0x3333333333333333) + ((mask >> 2) & 0x3333333333333333);
  mask = (mask + (mask >> 4)) & 0x0f0f0f0f0f0f0f0f;
  return static_cast<int>((mask * 0x0101010101010101) >> 56);
}

}  // namespace

std::size_t LineEndIn(std::string_view bytes) {
  const void* lf = std::memchr(bytes.data(), kLf, bytes.size());
  std::size_t stop = lf != nullptr
                         ? static_cast<std::size_t>(static_cast<const char*>(lf) - bytes.data())
                         : bytes.size();
  if (const void* cr = std::memchr(bytes.data(), kCr, stop))
    stop = static_cast<std::size_t>(static_cast<const char*>(cr) - bytes.data());
  return stop;
}

// The piece is read in blocks of 64 bytes, each made into masks of its line
// starts and line ends (where a line's end begins: its CR, or an LF without
// a CR before it). Most blocks need nothing but a count of their starts;
// only a block where a checkpoint is due, or a line may be the longest so
// far, is walked line by line.
void TLineIndex::Feed(std::string_view bytes) {
  if (CtrlZ || IsFull || bytes.empty()) return;
  const uint64_t base = FedTo;
  // Whether a line starts at the piece's first byte whatever it is (the
  // last one ended), or only if it is no LF (a CR ended the last one).
  uint64_t startBefore = AtLineStart && !AfterCr ? 1 : 0;
  uint64_t crBefore = AfterCr ? 1 : 0;
  std::size_t end = bytes.size();
  for (std::size_t at = 0; at < end; at += kMaskBlock) {
    const std::size_t n = std::min(kMaskBlock, end - at);
    TByteMasks m;
    if (n == kMaskBlock) {
      m = ByteMasks(bytes.data() + at);
    } else {
      char last[kMaskBlock] = {};
      std::memcpy(last, bytes.data() + at, n);
      m = ByteMasks(last);
    }
    uint64_t valid = n == kMaskBlock ? ~uint64_t{0} : (uint64_t{1} << n) - 1;
    if (m.CtrlZ != 0) {
      valid &= (m.CtrlZ & (~m.CtrlZ + 1)) - 1;
      end = at + static_cast<std::size_t>(std::countr_zero(m.CtrlZ));
      CtrlZ = true;
    }
    const uint64_t crBehind = (m.Cr << 1) | crBefore;
    const uint64_t starts = ((m.Lf << 1) | startBefore | (crBehind & ~m.Lf)) & valid;
    const uint64_t ends = (m.Cr | (m.Lf & ~crBehind)) & valid;
    startBefore = m.Lf >> 63;
    crBefore = m.Cr >> 63;
    if ((starts | ends) == 0) continue;
    const auto count = static_cast<uint64_t>(CountBits(starts));
    if (OnlyCounts(base + at, count))
      CountBlock(base + at, count, starts, ends, bytes, base);
    else if (!WalkBlock(base + at, starts, ends, bytes, base))
      return;
  }
  FedTo = base + end;
  AfterCr = !CtrlZ && bytes[end - 1] == kCr;
  if (!AtLineStart) {
    // The open line goes on in the next piece, or is the last one.
    const uint64_t from = std::max(OpenStart, base) - base;
    const auto room = kKeptBytes - std::min(kKeptBytes, OpenHead.size());
    OpenHead.append(bytes.data() + from, std::min<uint64_t>(room, end - from));
  }
}

// A line within the block is shorter than 64 bytes: only the one open
// before it can be longer than the longest, once that has 64 characters.
bool TLineIndex::OnlyCounts(uint64_t at, uint64_t count) const {
  return Count > 0 && LongestChars >= static_cast<int>(kMaskBlock) &&
         LineCount + count <= LastOne.Line + kLinesPerCheckpoint &&
         at + kMaskBlock <= LastOne.Offset + kBytesPerCheckpoint;
}

void TLineIndex::CountBlock(uint64_t at, uint64_t count, uint64_t starts, uint64_t ends,
                            std::string_view piece, uint64_t base) {
  if (!AtLineStart && ends != 0)
    EndLine(at + static_cast<uint64_t>(std::countr_zero(ends)), piece, base);
  LineCount += count;
  if (starts != 0) {
    const int lastStart = 63 - std::countl_zero(starts);
    AtLineStart = (ends >> lastStart) != 0;
    OpenStart = at + static_cast<uint64_t>(lastStart);
    OpenHead.clear();
  } else if (ends != 0) {
    AtLineStart = true;
  }
}

bool TLineIndex::WalkBlock(uint64_t at, uint64_t starts, uint64_t ends, std::string_view piece,
                           uint64_t base) {
  // Starts and ends take turns; a line may end where it starts.
  while ((AtLineStart ? starts : ends) != 0) {
    if (AtLineStart) {
      const uint64_t offset = at + static_cast<uint64_t>(TakeLowest(starts));
      if (!StartLine(offset)) {
        FedTo = offset;
        return false;
      }
    } else {
      EndLine(at + static_cast<uint64_t>(TakeLowest(ends)), piece, base);
    }
  }
  return true;
}

bool TLineIndex::StartLine(uint64_t offset) {
  const bool due = Count == 0 || LineCount - LastOne.Line >= kLinesPerCheckpoint ||
                   offset - LastOne.Offset >= kBytesPerCheckpoint;
  if (due && Count == MaxCheckpoints) {
    IsFull = true;
    return false;
  }
  AtLineStart = false;
  OpenStart = offset;
  OpenHead.clear();
  if (due) {
    if (NeedsBlock()) Blocks.push_back(std::make_unique_for_overwrite<TCheckpoint[]>(kBlockSize));
    LastOne = TCheckpoint{offset, LineCount};
    Blocks[Count >> kBlockShift][Count & (kBlockSize - 1)] = LastOne;
    ++Count;
  }
  ++LineCount;
  return true;
}

void TLineIndex::EndLine(uint64_t end, std::string_view piece, uint64_t base) {
  AtLineStart = true;
  // A line has no more characters than bytes: only a line longer in bytes
  // than the longest so far needs counting.
  if (end - OpenStart > static_cast<uint64_t>(LongestChars) &&
      LongestChars < static_cast<int>(text::kMaxChars))
    NoteLongest(end, piece, base);
}

void TLineIndex::NoteLongest(uint64_t end, std::string_view piece, uint64_t base) {
  const auto inPiece = static_cast<std::size_t>(end - std::max(OpenStart, base));
  const char* from = piece.data() + (end - base) - inPiece;
  if (OpenStart >= base) {
    LongestChars = std::max(LongestChars, KeptChars({from, std::min(inPiece, kKeptBytes)}));
  } else {
    const auto room = kKeptBytes - std::min(kKeptBytes, OpenHead.size());
    OpenHead.append(from, std::min(room, inPiece));
    LongestChars = std::max(LongestChars, KeptChars(OpenHead));
  }
}

int TLineIndex::Longest() const {
  // The open last line counts as it is now, but is not taken into the
  // longest yet: its end may still change how its characters read.
  if (AtLineStart || FedTo - OpenStart <= static_cast<uint64_t>(LongestChars)) return LongestChars;
  return std::max(LongestChars, KeptChars(OpenHead));
}

TCheckpoint TLineIndex::BeforeLine(uint64_t line) const { return Last(&TCheckpoint::Line, line); }

TCheckpoint TLineIndex::BeforeOffset(uint64_t offset) const {
  return Last(&TCheckpoint::Offset, offset);
}

// The last checkpoint whose field is at most value: both fields grow with
// the checkpoints.
TCheckpoint TLineIndex::Last(uint64_t TCheckpoint::*field, uint64_t value) const {
  if (Count == 0) return {};
  std::size_t lo = 0;
  std::size_t hi = Count;
  while (hi - lo > 1) {
    const std::size_t mid = lo + (hi - lo) / 2;
    (At(mid).*field <= value ? lo : hi) = mid;
  }
  return At(lo);
}
