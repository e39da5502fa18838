#include "viewers/dbf_table.h"

#include <algorithm>
#include <cerrno>

#include "platform/text.h"

namespace {

constexpr std::size_t kHeaderSize = 32;
constexpr std::size_t kDescriptorSize = 32;
constexpr std::size_t kNameBytes = 10;
constexpr char kDescriptorEnd = 0x0D;
constexpr std::size_t kFieldNameChars = 10;
// Records are fetched this many bytes at a time (at least one record).
constexpr std::size_t kBlockBytes = std::size_t{256} * 1024;

uint16_t U16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

uint32_t U32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

struct TDriver {
  uint8_t Id;
  int CodePage;
};

// The language-driver ids that dBASE, FoxPro and Clipper wrote.
constexpr auto kDrivers = std::to_array<TDriver>({
    {0x01, 437},  {0x02, 850},  {0x03, 1252}, {0x08, 865},  {0x09, 437},  {0x0A, 850}, {0x0B, 437},
    {0x0D, 437},  {0x0E, 850},  {0x0F, 437},  {0x10, 850},  {0x11, 437},  {0x12, 850}, {0x13, 932},
    {0x14, 850},  {0x15, 437},  {0x16, 850},  {0x17, 865},  {0x18, 437},  {0x19, 437}, {0x1A, 850},
    {0x1B, 437},  {0x1C, 863},  {0x1D, 850},  {0x1F, 852},  {0x22, 852},  {0x23, 852}, {0x24, 860},
    {0x25, 850},  {0x26, 866},  {0x37, 850},  {0x40, 852},  {0x4D, 936},  {0x4E, 949}, {0x4F, 950},
    {0x50, 874},  {0x57, 1252}, {0x58, 1252}, {0x59, 1252}, {0x64, 852},  {0x65, 866}, {0x66, 865},
    {0x67, 861},  {0x6A, 737},  {0x6B, 857},  {0x6C, 863},  {0x78, 950},  {0x79, 949}, {0x7A, 936},
    {0x7B, 932},  {0x7C, 874},  {0x7D, 1255}, {0x7E, 1256}, {0x86, 737},  {0x87, 852}, {0x88, 857},
    {0xC8, 1250}, {0xC9, 1251}, {0xCA, 1254}, {0xCB, 1253}, {0xCC, 1257},
});

// The version bytes of FoxPro tables, whose memo file is a .fpt.
constexpr auto kFoxProVersions = std::to_array<uint8_t>({0x30, 0x31, 0x32, 0xF5, 0xFB});

// Memo fields whose memos hold text: M (10 digits, or Visual FoxPro's 4
// bytes) and dBASE's B and G of 10 digits.
bool IsMemoField(const TDbfField& f) {
  return (f.FieldType == 'M' && (f.Len == 10 || f.Len == 4)) ||
         ((f.FieldType == 'B' || f.FieldType == 'G') && f.Len == 10);
}

// A memo text cut at maxBytes may end inside a UTF-8 character: without
// that piece it is still valid UTF-8, not a text of the code page.
std::string_view WholeCharacters(std::string_view raw, std::size_t maxBytes) {
  if (raw.size() < maxBytes || text::IsValidUtf8(raw)) return raw;
  for (std::size_t drop = 1; drop <= 3 && drop < raw.size(); ++drop)
    if (text::IsValidUtf8(raw.substr(0, raw.size() - drop)))
      return raw.substr(0, raw.size() - drop);
  return raw;
}

std::string TableFileName(std::string_view name) {
  std::string path(name);
  if (path.find('.') == std::string::npos) path += ".dbf";
  return path;
}

}  // namespace

int DbfDriverCodePage(uint8_t driver) {
  for (const TDriver& d : kDrivers)
    if (d.Id == driver) return d.CodePage;
  return 437;
}

void TDbfTable::Reset() {
  File.Close();
  Memo.Close();
  MemoBytes = 0;
  Fields.clear();
  Decoder.reset();
  Updated = {};
  RecCount = Announced = CurRec = 0;
  HeaderLen = RecLen = 0;
  Block.clear();
  Block.shrink_to_fit();
  BlockFirst = BlockCount = 0;
  Record = nullptr;
}

bool TDbfTable::Open(std::string_view fileName, int codePage) {
  Reset();
  Path = TableFileName(fileName);
  LastStatus = File.Open(Path);
  if (LastStatus != 0) return false;
  if (!ReadHeader(codePage)) {
    const int status = LastStatus;
    Reset();
    LastStatus = status;
    return false;
  }
  AtEof = RecCount == 0;
  if (!AtEof) Goto(1);
  CurRec = 1;
  return true;
}

// Reads the header and the field descriptors. The field count comes from
// the header length, but a descriptor that starts with the terminator ends
// the list: FoxPro headers hold a 263-byte link area behind it, which would
// otherwise read as further fields. At most kMaxFields fields are kept.
bool TDbfTable::ReadHeader(int codePage) {
  std::array<unsigned char, kHeaderSize> header{};
  const long long got = File.ReadAt(0, header.data(), header.size());
  if (got < 0) {
    LastStatus = errno;
    return false;
  }
  // dBASE 7 marks itself with 4 in the low three bits of the version.
  if (static_cast<std::size_t>(got) >= 1 && (header[0] & 0x07) == 4) {
    LastStatus = kDbfUnreadVersion;
    return false;
  }
  HeaderLen = U16(&header[8]);
  RecLen = U16(&header[10]);
  if (static_cast<std::size_t>(got) < kHeaderSize || HeaderLen < kHeaderSize + 1 ||
      HeaderLen > File.Size() || RecLen == 0) {
    LastStatus = kDbfNotATable;
    return false;
  }
  Version = header[0];
  Updated = {header[1], header[2], header[3]};
  Announced = U32(&header[4]);
  RecCount = std::min<int64_t>(Announced, static_cast<int64_t>((File.Size() - HeaderLen) / RecLen));
  Decoder =
      std::make_unique<text::TCodePage>(codePage != 0 ? codePage : DbfDriverCodePage(header[29]));

  const std::size_t count =
      std::min<std::size_t>((HeaderLen - kHeaderSize - 1) / kDescriptorSize, kMaxFields);
  std::vector<unsigned char> descriptors(count * kDescriptorSize);
  if (File.ReadAt(kHeaderSize, descriptors.data(), descriptors.size()) < 0) {
    LastStatus = errno;
    return false;
  }
  uint16_t offset = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const unsigned char* d = &descriptors[i * kDescriptorSize];
    if (d[0] == kDescriptorEnd) break;
    const auto* nameEnd = std::find(d, d + kNameBytes, 0);
    TDbfField field;
    Decode(
        std::string_view(reinterpret_cast<const char*>(d), static_cast<std::size_t>(nameEnd - d)),
        field.Name);
    field.FieldType = static_cast<char>(d[11]);
    field.Len = d[16];
    field.Decimals = d[17];
    field.Offset = offset;
    offset = static_cast<uint16_t>(offset + field.Len);
    Fields.push_back(std::move(field));
  }
  LastStatus = 0;
  return true;
}

void TDbfTable::Close() {
  Reset();
  AtEof = false;
}

// Makes record n current, reading the block of records that starts with it
// unless it is already in memory.
void TDbfTable::ReadRecord(int64_t n) {
  if (n >= BlockFirst && n < BlockFirst + BlockCount && BlockFirst > 0) {
    Record = Block.data() + (n - BlockFirst) * RecLen;
    CurRec = n;
    LastStatus = 0;
    return;
  }
  const int64_t perBlock = std::max<int64_t>(1, static_cast<int64_t>(kBlockBytes / RecLen));
  const int64_t wanted = std::min(perBlock, RecCount - n + 1);
  Block.resize(static_cast<std::size_t>(wanted) * RecLen);
  const long long got =
      File.ReadAt(HeaderLen + static_cast<uint64_t>(n - 1) * RecLen, Block.data(), Block.size());
  const int error = got < 0 ? errno : 0;
  const int64_t whole = got < 0 ? 0 : got / RecLen;
  if (whole == 0) {
    // The file shrank or cannot be read: no record is shown from it.
    BlockFirst = BlockCount = 0;
    Record = nullptr;
    LastStatus = got < 0 ? error : EIO;
    return;
  }
  BlockFirst = n;
  BlockCount = whole;
  Record = Block.data();
  CurRec = n;
  LastStatus = 0;
}

void TDbfTable::Goto(int64_t n) {
  if (n < 1 || n > RecCount) {
    LastStatus = kDbfOutOfRange;
    return;
  }
  ReadRecord(n);
}

void TDbfTable::Next() {
  if (CurRec >= RecCount) {
    AtEof = true;
    LastStatus = 0;
    return;
  }
  ReadRecord(CurRec + 1);
  if (LastStatus != 0) AtEof = true;
}

int TDbfTable::FindField(std::string_view name) {
  int i = 1;
  while (i <= FieldCount() && Fields[static_cast<std::size_t>(i - 1)].Name != name) ++i;
  LastFieldIndex = i;
  LastStatus = i > FieldCount() ? kDbfNoSuchField : 0;
  return LastStatus == 0 ? i : 0;
}

std::string_view TDbfTable::RawField(int index) const {
  if (!HasRecord() || index < 1 || index > FieldCount()) return {};
  const TDbfField& f = Fields[static_cast<std::size_t>(index - 1)];
  const std::size_t dataLen = RecLen - 1u;
  const std::size_t begin = std::min<std::size_t>(f.Offset, dataLen);
  const std::size_t end = std::min<std::size_t>(begin + f.Len, dataLen);
  std::string_view value(Record + 1 + begin, end - begin);
  // FoxPro and others pad with NUL bytes where dBASE pads with blanks.
  while (!value.empty() && (value.back() == ' ' || value.back() == '\0')) value.remove_suffix(1);
  return value;
}

// A value that is valid UTF-8 is taken as it is: real tables often name no
// code page, or the wrong one.
void TDbfTable::Decode(std::string_view raw, std::string& out) {
  if (text::IsValidUtf8(raw))
    out.append(raw);
  else if (Decoder)
    Decoder->DecodeUtf8(raw, out);
}

void TDbfTable::FieldText(int index, std::string& out, std::size_t memoChars) {
  out.clear();
  // A character takes at most 4 bytes.
  const std::size_t bytes = memoChars > 0 ? std::min(MemoBytes, memoChars * 4) : MemoBytes;
  if (ShowsMemo(index))
    MemoText(Fields[static_cast<std::size_t>(index - 1)], bytes, out);
  else
    Decode(RawField(index), out);
}

void TDbfTable::ShowMemos(std::size_t maxBytes) {
  const bool foxPro =
      std::find(kFoxProVersions.begin(), kFoxProVersions.end(), Version) != kFoxProVersions.end();
  if (std::any_of(Fields.begin(), Fields.end(), IsMemoField)) Memo.Open(Path, foxPro);
  MemoBytes = maxBytes;
}

bool TDbfTable::ShowsMemo(int index) const {
  return MemoBytes > 0 && index >= 1 && index <= FieldCount() &&
         IsMemoField(Fields[static_cast<std::size_t>(index - 1)]);
}

// The block number is read from the field's bytes as stored: a binary
// number may end in NUL bytes.
void TDbfTable::MemoText(const TDbfField& field, std::size_t maxBytes, std::string& out) {
  if (!HasRecord()) return;
  const std::size_t dataLen = RecLen - 1u;
  const std::size_t begin = std::min<std::size_t>(field.Offset, dataLen);
  const std::size_t end = std::min<std::size_t>(begin + field.Len, dataLen);
  const int64_t block =
      MemoBlockNumber(std::string_view(Record + 1 + begin, end - begin), field.Len == 4);
  if (block == 0) return;
  const TDbfMemoRead read = block < 0 ? TDbfMemoRead::Corrupt
                                      : Memo.Read(static_cast<uint64_t>(block), maxBytes, MemoRaw);
  if (read == TDbfMemoRead::Missing)
    out = kMemoMissingText;
  else if (read == TDbfMemoRead::Corrupt)
    out = kMemoCorruptText;
  else
    Decode(WholeCharacters(MemoRaw, maxBytes), out);
}

std::string TDbfTable::GetField(std::string_view name) {
  if (CurRec > RecCount) return {};
  const int index = FindField(text::CutChars(name, kFieldNameChars));
  if (index == 0) return {};
  std::string value;
  FieldText(index, value);
  LastStatus = 0;
  return value;
}

bool TDbfTable::Deleted() const { return HasRecord() && Record[0] == '*'; }
