/*
 * Decides how much of a line the viewer keeps and whether it reads as UTF-8. One scan serves both
 * the copying and the counting function, so their results agree.
 */
#include "viewers/kept_line.h"

#include "platform/text.h"

namespace {

// The bytes of the first 255 characters, and whether they are valid UTF-8.
std::size_t KeptLength(std::string_view line, bool& utf8) {
  std::size_t pos = 0;
  for (std::size_t chars = 0; chars < text::kMaxChars && pos < line.size(); ++chars) {
    const std::size_t len = text::CharBytes(line, pos);
    // A single byte of 0x80 or above is no valid UTF-8 character, so the whole line falls back to
    // one character per byte: 300 bytes with such a byte at position 10 keep 255 bytes.
    if (len == 1 && static_cast<unsigned char>(line[pos]) >= 0x80) {
      utf8 = false;
      return std::min(line.size(), text::kMaxChars);
    }
    pos += len;
  }
  utf8 = true;
  return pos;
}

}  // namespace

TKeptLine KeepFirstChars(std::string_view line) {
  bool utf8 = true;
  const std::size_t length = KeptLength(line, utf8);
  return TKeptLine{std::string(line.substr(0, length)), utf8};
}

int KeptChars(std::string_view line) {
  bool utf8 = true;
  const std::size_t length = KeptLength(line, utf8);
  return static_cast<int>(utf8 ? text::CharCount(line.substr(0, length)) : length);
}

int TKeptLine::Chars() const {
  return static_cast<int>(Utf8 ? text::CharCount(Bytes) : Bytes.size());
}
