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

// One physical line of the text.
struct TRawLine {
  std::string_view Bytes;  // without the line end
  bool Ascii;              // all bytes below 128
  std::size_t Next;        // where the next line starts
  bool CtrlZ;              // the line ended at a Ctrl-Z, and the text with it
};

// The line that starts at pos. Only NextLine calls it, so that the compiler
// builds it in there and a line costs no call.
TRawLine RawLineAt(std::string_view text, std::size_t pos) {
  uint64_t bits = 0;
  const std::size_t end = FindLineEnd(text, pos, bits);
  TRawLine line{text.substr(pos, end - pos), (bits & words::kHighBits) == 0, end, false};
  if (end == text.size()) return line;
  line.CtrlZ = text[end] == kCtrlZ;
  if (line.CtrlZ) return line;
  line.Next = end + 1;
  if (text[end] == kCr && line.Next < text.size() && text[line.Next] == kLf) ++line.Next;
  return line;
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

void TScriptReader::SetDecodedLine(std::string_view raw) {
  const std::string decoded = text::FromOutside(raw, text::kMaxChars, LastCut);
  // Decoded characters take up to four bytes each.
  if (Buffer.size() < decoded.size() + words::kBytes) Buffer.resize(decoded.size() + words::kBytes);
  LineSize = WriteNormalForm(decoded, Buffer.data());
}

std::string_view TScriptReader::NextLine() {
  while (!AtEnd()) {
    ++Lines;
    const TRawLine line = RawLineAt(Text, Pos);
    Pos = line.Next;
    // Nothing after a Ctrl-Z belongs to the text.
    if (line.CtrlZ) Text = Text.substr(0, Pos);
    std::string_view raw = line.Bytes;
    bool ascii = line.Ascii;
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
