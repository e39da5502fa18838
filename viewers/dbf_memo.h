#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/block_file.h"

// The layouts of memo files.
enum class TDbfMemoKind {
  Dbase3,  // .dbt: 512-byte blocks, a text ends at 0x1A 0x1A
  Dbase4,  // .dbt: block size in the header, each memo FF FF 08 00 and its length
  Fox,     // .fpt: big-endian block size, each memo its type and length
};

// What reading a memo gave.
enum class TDbfMemoRead { Text, Missing, Corrupt };

// The memo file of a table, read only, one memo at a time with bounded
// reads: a memo is never read beyond the bytes asked for.
class TDbfMemoFile {
 public:
  // Finds the memo file beside the table at tablePath: the table's stem
  // with .dbt or .fpt, first in the table's case, then in any case. A
  // FoxPro table (foxPro) looks for .fpt first. False when there is none.
  bool Open(std::string_view tablePath, bool foxPro);
  void Close() { File.Close(); }
  bool IsOpen() const { return File.IsOpen(); }
  TDbfMemoKind Kind() const { return MemoKind; }

  // The raw bytes of the memo that starts at block, at most maxBytes of
  // them, into out. Corrupt for a block beyond the file, a length beyond
  // it or an absurd block size.
  TDbfMemoRead Read(uint64_t block, std::size_t maxBytes, std::string& out) const;

 private:
  TDbfMemoRead ReadDbase3(uint64_t offset, std::size_t maxBytes, std::string& out) const;
  TDbfMemoRead ReadWithLength(uint64_t offset, std::size_t maxBytes, std::string& out) const;

  TBlockFile File;
  TDbfMemoKind MemoKind = TDbfMemoKind::Dbase3;
  uint32_t BlockSize = 0;  // 0: absurd, every memo is corrupt
};

// The block number that a memo field's raw bytes hold: digits (blanks for
// none) or, binary (Visual FoxPro's 4-byte fields), a little-endian number.
// 0 for no memo, -1 for bytes that are no block number.
int64_t MemoBlockNumber(std::string_view raw, bool binary);
