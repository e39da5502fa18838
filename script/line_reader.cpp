#include "script/line_reader.h"

#include <algorithm>
#include <cstring>

#include "platform/text.h"
#include "script/text_tools.h"

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr char kCr = '\r';
constexpr char kLf = '\n';
constexpr char kCtrlZ = '\x1a';

// One physical line of the text.
struct TRawLine {
  std::string_view Bytes;  // without the line end
  std::size_t Next;        // where the next line starts
};

// The line that starts at pos and ends before end (its LF, its CR or the end
// of the text). A CR right before an LF ends the line with it.
TRawLine RawLineAt(std::string_view text, std::size_t pos, std::size_t end) {
  TRawLine line{text.substr(pos, end - pos), end + 1};
  if (end >= text.size()) return {line.Bytes, text.size()};
  if (text[end] == kCr && line.Next < text.size() && text[line.Next] == kLf) ++line.Next;
  return line;
}

// Where the first byte beyond ASCII at or after from is, or text.size().
// Blocks are tested whole first, a loop that the compiler widens, so that
// the common text without such bytes costs little per line.
std::size_t FindNonAscii(std::string_view text, std::size_t from) {
  constexpr std::size_t kBlock = 64;
  for (; from < text.size(); from += kBlock) {
    const std::string_view block = text.substr(from, kBlock);
    if (text::IsAscii(block)) continue;
    const auto* wide = std::find_if(block.begin(), block.end(),
                                    [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    return from + static_cast<std::size_t>(wide - block.begin());
  }
  return text.size();
}

}  // namespace

TScriptReader::TScriptReader(std::string_view bytes)
    : Text(bytes.substr(0, bytes.find(kCtrlZ))), Buffer(text::kMaxChars, '\0') {
  if (Text.starts_with(kByteOrderMark)) Pos = kByteOrderMark.size();
  NextCr = Text.find(kCr, Pos);
  NextNonAscii = FindNonAscii(Text, Pos);
}

std::size_t TScriptReader::LineEnd() {
  // The next CR is looked for again only once the lines have passed the
  // last one found, so that each byte is searched for CR once.
  if (NextCr < Pos) NextCr = Text.find(kCr, Pos);
  const auto* lf = static_cast<const char*>(std::memchr(Text.data() + Pos, kLf, Text.size() - Pos));
  const std::size_t end = lf == nullptr ? Text.size() : static_cast<std::size_t>(lf - Text.data());
  return std::min(end, NextCr);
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
    const std::size_t end = LineEnd();
    const TRawLine line = RawLineAt(Text, Pos, end);
    // As for CR, the next byte beyond ASCII is looked for again only once
    // the lines have passed it.
    if (NextNonAscii < Pos) NextNonAscii = FindNonAscii(Text, Pos);
    bool ascii = NextNonAscii >= end;
    Pos = line.Next;
    std::string_view raw = line.Bytes;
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
