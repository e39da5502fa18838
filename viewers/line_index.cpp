#include "viewers/line_index.h"

#include <algorithm>
#include <cstring>

#include "platform/text.h"
#include "viewers/kept_line.h"

namespace {

constexpr char kCr = '\r';
constexpr char kLf = '\n';
constexpr char kCtrlZ = '\x1a';

// The next occurrence of c from p on, cached between calls: a text without
// it (a CR-only text has no LF) is searched only once.
class TNextByte {
 public:
  TNextByte(char c, const char* end) : C(c), End(end) {}
  const char* From(const char* p) {
    if (Found == nullptr || (Found < p && Found != End)) {
      const void* hit = std::memchr(p, C, static_cast<std::size_t>(End - p));
      Found = hit != nullptr ? static_cast<const char*>(hit) : End;
    }
    return Found;
  }

 private:
  char C;
  const char* End;
  const char* Found = nullptr;
};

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

void TLineIndex::Feed(std::string_view bytes) {
  if (CtrlZ || IsFull || bytes.empty()) return;
  const char* begin = bytes.data();
  const char* end = begin + bytes.size();
  if (const void* z = std::memchr(begin, kCtrlZ, bytes.size())) {
    end = static_cast<const char*>(z);
    CtrlZ = true;
  }
  const uint64_t base = FedTo;
  const char* p = begin;
  if (AfterCr && p < end) {
    if (*p == kLf) ++p;
    AfterCr = false;
  }
  TNextByte nextLf(kLf, end);
  TNextByte nextCr(kCr, end);
  while (p < end) {
    if (AtLineStart && !StartLine(base + static_cast<uint64_t>(p - begin))) {
      end = p;
      break;
    }
    const char* stop = std::min(nextLf.From(p), nextCr.From(p));
    if (stop == end) {
      // The line goes on in the next piece, or is the last one.
      const auto room = kKeptBytes - std::min(kKeptBytes, OpenHead.size());
      OpenHead.append(p, std::min(room, static_cast<std::size_t>(end - p)));
      OpenLength += static_cast<uint64_t>(end - p);
      break;
    }
    EndLine(p, stop);
    p = stop + 1;
    if (*stop == kCr) {
      if (p == end)
        AfterCr = !CtrlZ;
      else if (*p == kLf)
        ++p;
    }
  }
  FedTo = base + static_cast<uint64_t>(end - begin);
}

bool TLineIndex::StartLine(uint64_t offset) {
  const bool due = Count == 0 || LineCount - LastOne.Line >= kLinesPerCheckpoint ||
                   offset - LastOne.Offset >= kBytesPerCheckpoint;
  if (due && Count == MaxCheckpoints) {
    IsFull = true;
    return false;
  }
  AtLineStart = false;
  OpenLength = 0;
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

void TLineIndex::EndLine(const char* from, const char* stop) {
  AtLineStart = true;
  const auto length = static_cast<std::size_t>(stop - from);
  if (OpenLength == 0) {
    NoteLongest(length, std::string_view(from, std::min(length, kKeptBytes)));
  } else {
    const auto room = kKeptBytes - std::min(kKeptBytes, OpenHead.size());
    OpenHead.append(from, std::min(room, length));
    NoteLongest(OpenLength + length, OpenHead);
  }
}

void TLineIndex::NoteLongest(uint64_t length, std::string_view head) {
  // A line has no more characters than bytes: only a line longer in bytes
  // than the longest so far needs counting.
  if (length <= static_cast<uint64_t>(LongestChars) || LongestChars == text::kMaxChars) return;
  LongestChars = std::max(LongestChars, KeptChars(head));
}

int TLineIndex::Longest() const {
  // The open last line counts as it is now, but is not taken into the
  // longest yet: its end may still change how its characters read.
  if (AtLineStart || OpenLength <= static_cast<uint64_t>(LongestChars)) return LongestChars;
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
