#include "script/line_reader.h"

#include <cstdint>

#include "platform/byte_words.h"
#include "platform/text.h"
#include "script/text_tools.h"

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr char kCr = '\r';
constexpr char kLf = '\n';
constexpr char kCtrlZ = '\x1a';

bool EndsLine(char c) { return c == kLf || c == kCr || c == kCtrlZ; }

// The position of the first LF, CR or Ctrl-Z from pos, or the end of the
// text; bits collects the bits of the bytes before it (for the ASCII test).
std::size_t FindLineEnd(std::string_view text, std::size_t pos, uint64_t& bits) {
  // The three line ends lie below 0x1B: a word without such a byte is part
  // of the line as a whole.
  while (pos + words::kBytes <= text.size()) {
    const uint64_t word = words::Load(text.data() + pos);
    const uint64_t controls = words::BytesBelow(word, kCtrlZ + 1);
    if (controls == 0) {
      bits |= word;
      pos += words::kBytes;
      continue;
    }
    const std::size_t before = words::FirstMarked(controls);
    bits |= word & words::FirstBytes(before);
    pos += before;
    if (EndsLine(text[pos])) return pos;
    ++pos;  // a tab or another control below 128, part of the line
  }
  for (; pos < text.size() && !EndsLine(text[pos]); ++pos)
    bits |= static_cast<unsigned char>(text[pos]);
  return pos;
}

}  // namespace

TScriptReader::TScriptReader(std::string_view bytes)
    : Text(bytes), Buffer(text::kMaxChars + words::kBytes, '\0') {
  if (Text.starts_with(kByteOrderMark)) Pos = kByteOrderMark.size();
}

void TScriptReader::SetCodingKey(std::string_view five) {
  Key = five.size() == kNeutralKey.size() ? std::string(five) : std::string(kNeutralKey);
  Neutral = Key == kNeutralKey;
}

std::string_view TScriptReader::NextRawLine(bool& ascii) {
  ++Lines;
  uint64_t bits = 0;
  const std::size_t end = FindLineEnd(Text, Pos, bits);
  const std::string_view raw = Text.substr(Pos, end - Pos);
  ascii = (bits & words::kHighBits) == 0;
  Pos = end;
  if (Pos == Text.size()) return raw;
  const char stop = Text[Pos];
  if (stop == kCtrlZ) {
    // Nothing after a Ctrl-Z belongs to the text.
    Text = Text.substr(0, Pos);
    return raw;
  }
  ++Pos;
  if (stop == kCr && Pos < Text.size() && Text[Pos] == kLf) ++Pos;
  return raw;
}

void TScriptReader::SetDecodedLine(std::string_view raw) {
  const std::string decoded = text::FromOutside(raw, text::kMaxChars, LastCut);
  // Decoded characters take up to four bytes each.
  if (Buffer.size() < decoded.size() + words::kBytes) Buffer.resize(decoded.size() + words::kBytes);
  LineSize = WriteNormalForm(decoded, Buffer.data());
}

std::string_view TScriptReader::NextLine() {
  while (!AtEnd()) {
    bool ascii = false;
    std::string_view raw = NextRawLine(ascii);
    if (!Neutral) {
      Scratch.assign(raw);
      UnshiftLine(Scratch, Key);
      raw = Scratch;
      ascii = text::IsAscii(raw);
    }
    if (ascii) {
      // Every byte is a character: no decoding needed, and the buffer has
      // room for 255 of them.
      LastCut = raw.size() > text::kMaxChars;
      LineSize = WriteNormalForm(raw.substr(0, text::kMaxChars), Buffer.data());
    } else {
      SetDecodedLine(raw);
    }
    if (LineSize != 0) return {Buffer.data(), LineSize};
  }
  LineSize = 0;
  LastCut = false;
  return {};
}
