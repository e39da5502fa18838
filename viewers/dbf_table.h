#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/block_file.h"
#include "platform/text.h"
#include "viewers/dbf_memo.h"

// The code page that a language-driver byte (offset 29 of the header) names;
// 437 where the byte is 0 or names no code page we know.
int DbfDriverCodePage(uint8_t driver);

// One field of a table as its descriptor gives it.
struct TDbfField {
  std::string Name;  // as stored, at most 10 characters
  char FieldType = 0;
  uint8_t Len = 0;
  uint8_t Decimals = 0;
  uint16_t Offset = 0;  // of the first byte in the record, after the deletion flag
};

// Results of the last operation: 0 success, a positive errno of a failed
// file operation, or one of these.
inline constexpr int kDbfOutOfRange = -1;
inline constexpr int kDbfNoSuchField = -2;
// The file is no table: too short for its header, a header length below 33
// or beyond the file, or a record length of 0.
inline constexpr int kDbfNotATable = -3;
// A dBASE 7 table (version byte 4 or 0x8C): its 48-byte field descriptors
// are not read.
inline constexpr int kDbfUnreadVersion = -4;

// What a memo field shows for a memo that cannot be read.
inline constexpr std::string_view kMemoMissingText = "(Memo fehlt)";
inline constexpr std::string_view kMemoCorruptText = "(Memo defekt)";

// A read-only dBASE III table (the layout FoxPro and dBASE IV share): the
// header and field descriptors, and one current record at a time. Values
// come out as UTF-8: valid UTF-8 as it is, anything else converted from the
// table's code page.
class TDbfTable {
 public:
  static constexpr int kMaxFields = 50;

  TDbfTable() = default;
  TDbfTable(const TDbfTable&) = delete;
  TDbfTable& operator=(const TDbfTable&) = delete;

  // Opens a table; a name without any dot gets ".dbf". codePage 0 takes the
  // code page from the header's language-driver byte. Reads record 1 when
  // there is one. Returns false when the file cannot be opened or is no
  // table; the table then stays empty.
  bool Open(std::string_view fileName, int codePage = 0);
  void Close();
  bool IsOpen() const { return File.IsOpen(); }

  // Reads record n (1 to RecCount); out of range: kDbfOutOfRange, nothing read.
  void Goto(int64_t n);
  // Reads the record after the current one; past the last one sets Eof.
  void Next();
  // Looks a field up by its exact name; sets FieldIndex (1-based, FieldCount
  // + 1 when not found) and Status. Returns the index or 0.
  int FindField(std::string_view name);
  // The named field of the current record without trailing blanks (and NUL
  // bytes, which some writers pad with); empty for
  // a name the table lacks (kDbfNoSuchField) or when there is no record.
  std::string GetField(std::string_view name);

  // The field with 1-based index of the current record without trailing
  // blanks, as raw bytes, and converted to UTF-8 into out. The raw bytes
  // stay valid until the next move. A field reaching beyond the record is
  // read as far as the record goes.
  std::string_view RawField(int index) const;
  // memoChars, where not 0, reads a memo only as far as that many
  // characters can reach: a cell shows no more.
  void FieldText(int index, std::string& out, std::size_t memoChars = 0);
  // From now on the values of memo fields (M, and B or G of 10 digits)
  // are their texts from the memo file beside the table, each cut at
  // maxBytes; "(Memo fehlt)" without a memo file, "(Memo defekt)" for a
  // memo that cannot be read. Without this they are their block numbers.
  void ShowMemos(std::size_t maxBytes);
  // Whether FieldText gives the field's memo text, which RawField does not.
  bool ShowsMemo(int index) const;

  // Whether the current record is marked deleted.
  bool Deleted() const;
  bool HasRecord() const { return CurRec >= 1 && CurRec <= RecCount && Record != nullptr; }

  int Status() const { return LastStatus; }
  bool Eof() const { return AtEof; }
  int FieldIndex() const { return LastFieldIndex; }

  int FieldCount() const { return static_cast<int>(Fields.size()); }
  const std::vector<TDbfField>& FieldList() const { return Fields; }
  // Records the file holds (never more than the header announces).
  int64_t RecordCount() const { return RecCount; }
  int64_t AnnouncedRecords() const { return Announced; }
  int64_t CurrentRecord() const { return CurRec; }
  uint16_t HeaderLength() const { return HeaderLen; }
  uint16_t RecordLength() const { return RecLen; }
  std::array<uint8_t, 3> LastUpdate() const { return Updated; }
  int CodePage() const { return Decoder ? Decoder->Number() : 0; }

 private:
  bool ReadHeader(int codePage);
  void ReadRecord(int64_t n);
  void Decode(std::string_view raw, std::string& out);
  void MemoText(const TDbfField& field, std::size_t maxBytes, std::string& out);
  void Reset();

  TBlockFile File;
  std::string Path;
  uint8_t Version = 0;
  TDbfMemoFile Memo;
  std::size_t MemoBytes = 0;  // 0: memo fields give their block numbers
  std::string MemoRaw;
  std::vector<TDbfField> Fields;
  std::unique_ptr<text::TCodePage> Decoder;
  std::array<uint8_t, 3> Updated{};
  int64_t RecCount = 0;
  int64_t Announced = 0;
  int64_t CurRec = 0;
  uint16_t HeaderLen = 0;
  uint16_t RecLen = 0;
  int LastStatus = 0;
  bool AtEof = false;
  int LastFieldIndex = 0;

  // Records are read in blocks of whole records; Record points at the
  // current one's deletion flag inside Block.
  std::vector<char> Block;
  int64_t BlockFirst = 0;  // number of the block's first record, 0 when empty
  int64_t BlockCount = 0;
  const char* Record = nullptr;
};
