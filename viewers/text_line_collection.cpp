#include "viewers/text_line_collection.h"

#include <algorithm>
#include <cstring>

#include "platform/text.h"

namespace {

constexpr char kCr = '\r';
constexpr char kLf = '\n';
constexpr char kCtrlZ = '\x1a';

// The next occurrence of c from p on, cached between calls: a file without
// it (a CR-only file has no LF) is searched only once.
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

TKeptLine KeepFirstChars(std::string_view line) {
  std::size_t pos = 0;
  for (std::size_t chars = 0; chars < text::kMaxChars && pos < line.size(); ++chars) {
    const std::size_t len = text::CharBytes(line, pos);
    if (len == 1 && static_cast<unsigned char>(line[pos]) >= 0x80)
      return TKeptLine{line.substr(0, text::kMaxChars), false};
    pos += len;
  }
  return TKeptLine{line.substr(0, pos), true};
}

int TKeptLine::Chars() const {
  return static_cast<int>(Utf8 ? text::CharCount(Bytes) : Bytes.size());
}

TTextLineCollection::TTextLineCollection(TFileBytes bytes, std::size_t budget)
    : Bytes(std::move(bytes)) {
  const char* data = Bytes.Data.get();
  const void* ctrlZ = Bytes.Size > 0 ? std::memchr(data, kCtrlZ, Bytes.Size) : nullptr;
  const std::size_t textEnd = ctrlZ != nullptr
                                  ? static_cast<std::size_t>(static_cast<const char*>(ctrlZ) - data)
                                  : Bytes.Size;
  Incomplete = Bytes.Cut && ctrlZ == nullptr;
  const std::size_t room = budget > Bytes.Size ? budget - Bytes.Size : 0;
  // One entry more than lines: where the text after the last line begins.
  const std::size_t maxLines = room / kBytesPerLine > 0 ? room / kBytesPerLine - 1 : 0;
  Index(textEnd, maxLines);
}

void TTextLineCollection::Index(std::size_t textEnd, std::size_t maxLines) {
  if (textEnd == 0) return;
  const char* begin = Bytes.Data.get();
  const char* end = begin + textEnd;
  TNextByte nextLf(kLf, end);
  const char* p = begin;
  while (p < end) {
    if (LineCount == maxLines) {
      Incomplete = true;
      break;
    }
    PushStart(static_cast<uint64_t>(p - begin));
    ++LineCount;
    // The line ends at its first CR or LF: the next LF, or a CR before it.
    const char* lf = nextLf.From(p);
    const void* cr = std::memchr(p, kCr, static_cast<std::size_t>(lf - p));
    const char* stop = cr != nullptr ? static_cast<const char*>(cr) : lf;
    NoteLength(static_cast<std::size_t>(p - begin), static_cast<std::size_t>(stop - begin));
    p = stop;
    if (p < end) {
      ++p;
      if (*stop == kCr && p < end && *p == kLf) ++p;
    }
  }
  PushStart(static_cast<uint64_t>(p - begin));
}

void TTextLineCollection::NoteLength(std::size_t begin, std::size_t end) {
  // A line has no more characters than bytes: only a line longer in bytes
  // than the longest so far needs counting.
  if (end - begin <= static_cast<std::size_t>(LongestChars) || LongestChars == text::kMaxChars)
    return;
  const std::string_view line(Bytes.Data.get() + begin, end - begin);
  LongestChars = std::max(LongestChars, KeepFirstChars(line).Chars());
}

void TTextLineCollection::PushStart(uint64_t start) {
  const std::size_t block = Entries >> kBlockShift;
  if (block == Starts.size())
    Starts.push_back(std::make_unique_for_overwrite<uint64_t[]>(kBlockSize));
  Starts[block][Entries & (kBlockSize - 1)] = start;
  ++Entries;
}

uint64_t TTextLineCollection::Start(std::size_t i) const {
  return Starts[i >> kBlockShift][i & (kBlockSize - 1)];
}

TKeptLine TTextLineCollection::Line(std::size_t i) const {
  if (i >= LineCount) return {};
  const char* data = Bytes.Data.get();
  const auto begin = static_cast<std::size_t>(Start(i));
  auto end = static_cast<std::size_t>(Start(i + 1));
  // Take the line end off: LF, CR LF or CR.
  if (end > begin && data[end - 1] == kLf) --end;
  if (end > begin && data[end - 1] == kCr) --end;
  return KeepFirstChars(std::string_view(data + begin, end - begin));
}

int LoadTextFile(const std::string& path, std::size_t budget, TTextLineCollection& out) {
  // An eighth of the budget stays for the index, enough for lines of 64
  // bytes on average even where the file fills the rest.
  TFileBytes bytes;
  const int error = ReadFileBytes(path, budget - budget / 8, bytes);
  if (error != 0) return error;
  out = TTextLineCollection(std::move(bytes), budget);
  return 0;
}
