#include "script/line_reader.h"

#include <algorithm>

#include "platform/text.h"
#include "script/text_tools.h"

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr char kCr = '\r';
constexpr char kLf = '\n';
constexpr char kCtrlZ = '\x1a';

constexpr std::string_view kOtherEnds = "\r\x1a";

// One physical line of the text.
struct TRawLine {
  std::string_view Bytes;  // without the line end
  bool Ascii;              // all bytes below 128
  std::size_t Next;        // where the next line starts
  bool CtrlZ;              // the line ended at a Ctrl-Z, and the text with it
};

// The line that starts at pos. A line ends at the first LF, CR or Ctrl-Z;
// LF is found with memchr, and the line before it is looked through once
// for the other two and for bytes beyond ASCII.
TRawLine RawLineAt(std::string_view text, std::size_t pos) {
  std::size_t end = std::min(text.find(kLf, pos), text.size());
  unsigned char bits = 0;
  unsigned char otherEnd = 0;
  // No early exit, so that the compiler can take many bytes at once.
  for (std::size_t k = pos; k < end; ++k) {
    const auto c = static_cast<unsigned char>(text[k]);
    bits |= c;
    otherEnd |= static_cast<unsigned char>((c == kCr) | (c == kCtrlZ));
  }
  bool ascii = bits < 0x80;
  if (otherEnd != 0) {
    end = text.find_first_of(kOtherEnds, pos);
    ascii = text::IsAscii(text.substr(pos, end - pos));
  }
  TRawLine line{text.substr(pos, end - pos), ascii, end, false};
  if (end == text.size()) return line;
  line.CtrlZ = text[end] == kCtrlZ;
  if (line.CtrlZ) return line;
  line.Next = end + 1;
  if (text[end] == kCr && line.Next < text.size() && text[line.Next] == kLf) ++line.Next;
  return line;
}

}  // namespace

TScriptReader::TScriptReader(std::string_view bytes) : Text(bytes), Buffer(text::kMaxChars, '\0') {
  if (Text.starts_with(kByteOrderMark)) Pos = kByteOrderMark.size();
}

void TScriptReader::SetCodingKey(std::string_view five) {
  Key = five.size() == kNeutralKey.size() ? std::string(five) : std::string(kNeutralKey);
  Neutral = Key == kNeutralKey;
}

void TScriptReader::SetDecodedLine(std::string_view raw) {
  const std::string decoded = text::FromOutside(raw, text::kMaxChars, LastCut);
  // Decoded characters take up to four bytes each.
  if (Buffer.size() < decoded.size()) Buffer.resize(decoded.size());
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
