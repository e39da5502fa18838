#include "viewers/dbf_memo.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <system_error>

#include "platform/unicode_chars.h"

namespace {

constexpr uint32_t kDbase3BlockSize = 512;
constexpr std::size_t kHeaderBytes = 32;
// Block sizes outside this range are taken for a corrupt header.
constexpr uint32_t kMinBlockSize = 1;
constexpr uint32_t kMaxBlockSize = 65536;
// A memo's own header in dBASE IV and FoxPro files.
constexpr std::size_t kMemoHeaderBytes = 8;
// A dBASE III text is read in pieces of this size until its end mark.
constexpr std::size_t kPieceBytes = 4096;

uint32_t BigEndian32(const unsigned char* p) {
  return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
         (static_cast<uint32_t>(p[2]) << 8) | static_cast<uint32_t>(p[3]);
}

uint32_t LittleEndian32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

bool IsUpperCase(std::string_view s) {
  return std::any_of(s.begin(), s.end(), [](char c) { return c >= 'A' && c <= 'Z'; }) &&
         std::none_of(s.begin(), s.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// The name in dir whose spelling differs from wanted only in case; empty
// when there is none.
std::string AnyCase(const std::filesystem::path& dir, std::string_view wanted) {
  std::error_code ec;
  const std::string folded = text::FoldCase(wanted);
  for (std::filesystem::directory_iterator it(dir.empty() ? "." : dir, ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (text::FoldCase(name) == folded) return (dir / name).string();
  }
  return {};
}

}  // namespace

bool TDbfMemoFile::Open(std::string_view tablePath, bool foxPro) {
  File.Close();
  const std::filesystem::path table{std::string(tablePath)};
  const std::string stem = table.stem().string();
  const bool upper = IsUpperCase(table.filename().string());
  std::array<std::string_view, 2> exts{upper ? ".DBT" : ".dbt", upper ? ".FPT" : ".fpt"};
  if (foxPro) std::swap(exts[0], exts[1]);
  std::string found;
  for (const std::string_view ext : exts) {
    const std::string path = (table.parent_path() / (stem + std::string(ext))).string();
    if (File.Open(path) == 0) {
      found = path;
      break;
    }
  }
  for (std::size_t i = 0; found.empty() && i < exts.size(); ++i) {
    found = AnyCase(table.parent_path(), stem + std::string(exts[i]));
    if (!found.empty() && File.Open(found) != 0) found.clear();
  }
  if (found.empty()) return false;

  std::array<unsigned char, kHeaderBytes> header{};
  const bool whole =
      File.ReadAt(0, header.data(), header.size()) == static_cast<long long>(header.size());
  const std::string ext = text::FoldCase(std::filesystem::path(found).extension().string());
  if (ext == ".fpt") {
    MemoKind = TDbfMemoKind::Fox;
    BlockSize = whole ? static_cast<uint32_t>((header[6] << 8) | header[7]) : 0;
  } else if (whole && (header[20] | header[21]) != 0) {
    // dBASE IV writes its block size at 20, where dBASE III leaves zeros.
    MemoKind = TDbfMemoKind::Dbase4;
    BlockSize = static_cast<uint32_t>(header[20] | (header[21] << 8));
  } else {
    MemoKind = TDbfMemoKind::Dbase3;
    BlockSize = kDbase3BlockSize;
  }
  if (BlockSize < kMinBlockSize || BlockSize > kMaxBlockSize) BlockSize = 0;
  return true;
}

TDbfMemoRead TDbfMemoFile::Read(uint64_t block, std::size_t maxBytes, std::string& out) const {
  out.clear();
  if (!File.IsOpen()) return TDbfMemoRead::Missing;
  // Block 0 is the file's header: no memo starts there.
  if (BlockSize == 0 || block == 0 || block > File.Size() / BlockSize) return TDbfMemoRead::Corrupt;
  const uint64_t offset = block * BlockSize;
  if (offset >= File.Size()) return TDbfMemoRead::Corrupt;
  if (MemoKind == TDbfMemoKind::Dbase3) return ReadDbase3(offset, maxBytes, out);
  return ReadWithLength(offset, maxBytes, out);
}

// The text runs to 0x1A 0x1A, or to the end of the file.
TDbfMemoRead TDbfMemoFile::ReadDbase3(uint64_t offset, std::size_t maxBytes,
                                      std::string& out) const {
  // Read straight into out, no more than the bound and the end mark need.
  while (out.size() < maxBytes) {
    const std::size_t before = out.size();
    out.resize(before + std::min(kPieceBytes, maxBytes + 2 - before));
    const long long got = File.ReadAt(offset, out.data() + before, out.size() - before);
    if (got < 0) {
      out.clear();
      return TDbfMemoRead::Corrupt;
    }
    out.resize(before + static_cast<std::size_t>(got));
    if (got == 0) break;
    // The mark may straddle two pieces: search from one byte back.
    const std::size_t mark = out.find("\x1A\x1A", before > 0 ? before - 1 : 0);
    if (mark != std::string::npos) {
      out.resize(mark);
      break;
    }
    offset += static_cast<uint64_t>(got);
  }
  if (out.size() > maxBytes) out.resize(maxBytes);
  return TDbfMemoRead::Text;
}

TDbfMemoRead TDbfMemoFile::ReadWithLength(uint64_t offset, std::size_t maxBytes,
                                          std::string& out) const {
  std::array<unsigned char, kMemoHeaderBytes> head{};
  if (File.ReadAt(offset, head.data(), head.size()) != static_cast<long long>(head.size()))
    return TDbfMemoRead::Corrupt;
  uint64_t length = 0;
  if (MemoKind == TDbfMemoKind::Fox) {
    length = BigEndian32(&head[4]);
  } else {
    // dBASE IV counts its 8-byte memo header in the length. A block
    // without that header holds a text as dBASE III wrote it.
    if (head[0] != 0xFF || head[1] != 0xFF || head[2] != 0x08 || head[3] != 0x00)
      return ReadDbase3(offset, maxBytes, out);
    length = LittleEndian32(&head[4]);
    if (length < kMemoHeaderBytes) return TDbfMemoRead::Corrupt;
    length -= kMemoHeaderBytes;
  }
  const uint64_t start = offset + kMemoHeaderBytes;
  if (length > File.Size() - std::min(File.Size(), start)) return TDbfMemoRead::Corrupt;
  out.resize(static_cast<std::size_t>(std::min<uint64_t>(length, maxBytes)));
  const long long got = File.ReadAt(start, out.data(), out.size());
  if (got != static_cast<long long>(out.size())) {
    out.clear();
    return TDbfMemoRead::Corrupt;
  }
  return TDbfMemoRead::Text;
}

int64_t MemoBlockNumber(std::string_view raw, bool binary) {
  if (binary)
    return raw.size() == 4 ? LittleEndian32(reinterpret_cast<const unsigned char*>(raw.data()))
                           : -1;
  const std::size_t first = raw.find_first_not_of(' ');
  const std::size_t last = raw.find_last_not_of(std::string_view(" \0", 2));
  if (first == std::string_view::npos || last == std::string_view::npos) return 0;
  int64_t n = 0;
  for (const char c : raw.substr(first, last + 1 - first)) {
    if (c < '0' || c > '9' || n > (int64_t{1} << 40)) return -1;
    n = n * 10 + (c - '0');
  }
  return n;
}
