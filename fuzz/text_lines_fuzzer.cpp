// Feeds the text viewer's line index arbitrary file contents and checks what
// the viewer relies on: every line lies inside the bytes that were read, in
// order, keeps at most 255 characters and no line end, and decodes to no
// more characters than Longest says; a budget stops the index without harm.
//
// The first input byte picks the budget (0 means plenty); the rest is the
// file.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/file_bytes.h"
#include "platform/text.h"
#include "viewers/text_line_collection.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t budgetByte = data[0];
  TFileBytes bytes;
  bytes.Size = size - 1;
  bytes.Data = TByteBuffer(bytes.Size);
  if (bytes.Size > 0) std::memcpy(bytes.Data.get(), data + 1, bytes.Size);
  const char* begin = bytes.Data.get();
  const std::size_t length = bytes.Size;
  const std::size_t budget = budgetByte == 0 ? std::size_t{1} << 30 : length + budgetByte * 8;
  const TTextLineCollection lines(std::move(bytes), budget);
  Check(lines.Longest() >= 0 && lines.Longest() <= static_cast<int>(text::kMaxChars));
  const char* previousEnd = begin;
  text::TCodePage codePage;
  for (std::size_t i = 0; i < lines.Count(); ++i) {
    const TKeptLine line = lines.Line(i);
    const char* p = line.Bytes.data();
    Check(line.Bytes.empty() || (p >= previousEnd && p + line.Bytes.size() <= begin + length));
    if (!line.Bytes.empty()) previousEnd = p + line.Bytes.size();
    Check(line.Bytes.find_first_of("\r\n\x1a") == std::string::npos);
    Check(line.Chars() <= lines.Longest());
    std::u32string chars;
    if (line.Utf8) {
      Check(text::IsValidUtf8(line.Bytes));
    } else {
      codePage.Decode(line.Bytes, chars);
      Check(chars.size() == line.Bytes.size());
    }
  }
  return 0;
}
