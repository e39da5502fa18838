/*
 * Indexes a text file step by step and finds its lines again from the index. Open indexes a first
 * piece through the cache; each Step then reads on from where the index stands, until the text
 * ends, the budget is used up or a read fails. To fetch a line, the code takes the nearest
 * checkpoint before it and walks line ends from there. LastLineStarts needs no index and scans the
 * file's tail instead.
 */
#include "viewers/text_line_collection.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr char kCr = '\r';
constexpr char kLf = '\n';
constexpr char kCtrlZ = '\x1a';
constexpr std::size_t kFirstTailBytes = std::size_t{256} * 1024;
constexpr std::size_t kMostTailBytes = std::size_t{8} << 20;

}  // namespace

int TTextLineCollection::Open(const std::string& path, std::size_t budget, std::size_t stepBytes) {
  Budget = budget;
  StepBytes = std::max<std::size_t>(1, stepBytes);
  const int error = Source.Open(path);
  if (error != 0) return error;
  // The whole budget is turned into a number of checkpoints: at 16 bytes each, 1 MiB allows 65536.
  Index = TLineIndex(budget / TLineIndex::kBytesPerEntry);
  IndexFirstBlock();
  return 0;
}

// The first screen needs no more than the file's first block. It is indexed
// from the cache that drawing reads, so that both read the file once, and
// the steps for the rest run after the first screen is out.
void TTextLineCollection::IndexFirstBlock() {
  // A copy holds no bytes yet after opening, so a Step has to fetch some before anything can be
  // indexed.
  if (Source.IsCopy()) {
    Step();
    return;
  }
  const std::string_view first = Cache.At(Source, 0);
  Feed(first.substr(0, std::min(first.size(), StepBytes)));
}

void TTextLineCollection::Feed(std::string_view bytes) {
  Index.Feed(bytes);
  if (!bytes.empty()) FedLineEnd = bytes.back() == kLf || bytes.back() == kCr;
}

uint64_t TTextLineCollection::WholeLines() const {
  // With "ab", LF, "cd" indexed and more to come, Count is 2 but only one line is whole.
  const bool open = Indexing() && Index.Fed() > 0 && !FedLineEnd;
  return Count() - (open ? 1 : 0);
}

bool TTextLineCollection::Indexing() const {
  if (Index.TextEnded() || Index.Full() || CopyCut || Stalled || Source.Changed()) return false;
  return Index.Fed() < Source.Size() || (Source.IsCopy() && !Source.CopyComplete());
}

bool TTextLineCollection::Step() {
  Source.NoteLastBytes();
  if (!Indexing()) return false;
  if (Source.IsCopy() && Index.Fed() == Source.Size()) {
    // Reckons with one more full block before copying it, so that copy and index together stay
    // within the budget.
    if (Source.CopyMemory() + TTextSource::kCopyBlock + Index.MemoryUsed() > Budget) {
      CopyCut = true;
      return false;
    }
    int error = 0;
    if (!Source.CopyMore(error)) return Indexing();
  }
  const std::string_view bytes = Source.ReadThrough(Index.Fed(), StepBytes);
  if (bytes.empty()) {
    // Unless the file changed (and is read anew), what is indexed is what
    // shows.
    Stalled = true;
    return false;
  }
  Feed(bytes);
  return Indexing();
}

void TTextLineCollection::IndexAll() {
  while (Step()) {
  }
}

int TTextLineCollection::Percent() const {
  // A copy's size is what has been copied so far, so its percentage is measured against that and
  // not against the whole text.
  const uint64_t size = Source.Size();
  if (size == 0 || !Indexing()) return 100;
  return static_cast<int>(Index.Fed() * 100 / size);
}

uint64_t TTextLineCollection::WalkLine(uint64_t offset, uint64_t limit, std::string* head) {
  uint64_t pos = offset;
  while (pos < limit) {
    std::string_view v = Cache.At(Source, pos);
    if (v.empty()) return limit;
    v = v.substr(0, static_cast<std::size_t>(std::min<uint64_t>(v.size(), limit - pos)));
    const std::size_t stop = LineEndIn(v);
    if (head != nullptr && head->size() < kKeptBytes)
      head->append(v.data(), std::min(stop, kKeptBytes - head->size()));
    if (stop < v.size()) {
      const bool cr = v[stop] == kCr;
      pos += stop + 1;
      // The LF of a CR LF pair may lie in the next cache block, so it is looked up anew; v is not
      // used after this.
      if (cr && pos < limit) {
        const std::string_view next = Cache.At(Source, pos);
        if (!next.empty() && next[0] == kLf) ++pos;
      }
      return pos;
    }
    pos += v.size();
  }
  return limit;
}

uint64_t TTextLineCollection::LineStart(uint64_t i) {
  const TCheckpoint from = Index.BeforeLine(i);
  uint64_t at = from.Offset;
  for (uint64_t n = from.Line; n < i; ++n) at = WalkLine(at, Index.Fed(), nullptr);
  return at;
}

TKeptLine TTextLineCollection::Line(uint64_t i) {
  if (i >= Count()) return {};
  std::string head;
  WalkLine(LineStart(i), Index.Fed(), &head);
  return KeepFirstChars(head);
}

uint64_t TTextLineCollection::LineAt(uint64_t offset) {
  const TCheckpoint from = Index.BeforeOffset(offset);
  uint64_t line = from.Line;
  // An offset inside a line gives the number of the line after it, since the walk stops at the
  // first start not before offset.
  for (uint64_t at = from.Offset; at < offset && line < Count(); ++line)
    at = WalkLine(at, Index.Fed(), nullptr);
  return line;
}

std::vector<uint64_t> TTextLineCollection::LastLineStarts(std::size_t rows, uint64_t& end) {
  end = Source.Size();
  std::vector<uint64_t> starts;
  std::string bytes;
  // The window grows from 256 KiB to 1, 4 and at last 16 MiB, the first size to reach
  // kMostTailBytes.
  for (std::size_t window = kFirstTailBytes;; window *= 4) {
    const uint64_t from = end > window ? end - window : 0;
    // One byte before the window tells whether its first byte starts a line.
    const uint64_t readFrom = from > 0 ? from - 1 : 0;
    bytes.clear();
    for (uint64_t at = readFrom; at < end;) {
      const std::string_view v = Source.Read(at, static_cast<std::size_t>(end - at), Scratch);
      if (v.empty()) break;
      bytes.append(v);
      at += v.size();
    }
    // A Ctrl-Z seen here ends the text at least there.
    const std::size_t z = bytes.find(kCtrlZ);
    if (z != std::string::npos) bytes.resize(z);
    const uint64_t textEnd = readFrom + bytes.size();
    starts.clear();
    const std::size_t first = from - readFrom;
    if (from == 0 && !bytes.empty()) starts.push_back(0);
    // In "a", CR, LF, "b" only index 3 is a start: at index 2 the CR is followed by its LF. An end
    // at the very last byte starts no further line.
    for (std::size_t i = std::max<std::size_t>(first, 1); i < bytes.size(); ++i) {
      const char before = bytes[i - 1];
      if (before == kLf || (before == kCr && bytes[i] != kLf)) starts.push_back(readFrom + i);
    }
    const bool enough = starts.size() > rows || from == 0 || window >= kMostTailBytes;
    if (enough) {
      // One line fills the whole window, so the window's first byte stands in for its start.
      if (starts.empty() && textEnd > from) starts.push_back(from);
      end = textEnd;
      if (starts.size() > rows)
        starts.erase(starts.begin(), starts.end() - static_cast<long>(rows));
      return starts;
    }
  }
}

TTextLineCollection::TChange TTextLineCollection::Look() {
  const TChange change = Source.Look();
  // Only growth lifts a stall, as there are then new bytes to try.
  if (change == TChange::Grew) Stalled = false;
  return change;
}
