#include "script/line_reader.h"

#include <algorithm>

#include "platform/text.h"
#include "script/text_tools.h"

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr char kCr = '\r';
constexpr char kLf = '\n';

bool IsAscii(std::string_view s) {
  unsigned char all = 0;
  for (const char c : s) all |= static_cast<unsigned char>(c);
  return all < 0x80;
}

}  // namespace

TScriptReader::TScriptReader(std::string_view bytes) : Text(bytes) {
  if (Text.starts_with(kByteOrderMark)) Pos = kByteOrderMark.size();
}

void TScriptReader::SetCodingKey(std::string_view five) {
  Key = five.size() == kNeutralKey.size() ? std::string(five) : std::string(kNeutralKey);
  Neutral = Key == kNeutralKey;
}

std::string_view TScriptReader::NextRawLine(bool& ascii) {
  ++Lines;
  const std::size_t lf = std::min(Text.find(kLf, Pos), Text.size());
  // One walk over the line tells whether it is plain ASCII and whether it
  // may hold a CR or a Ctrl-Z (both below every printable character).
  unsigned char lowest = 0xFF;
  unsigned char all = 0;
  for (std::size_t i = Pos; i < lf; ++i) {
    const auto c = static_cast<unsigned char>(Text[i]);
    lowest = std::min(lowest, c);
    all |= c;
  }
  std::size_t end = lf;
  if (lowest <= static_cast<unsigned char>(kCtrlZ)) {
    const std::string_view upToLf = Text.substr(0, lf);
    end = std::min({upToLf.find(kCr, Pos), upToLf.find(kCtrlZ, Pos), lf});
  }
  const std::string_view raw = Text.substr(Pos, end - Pos);
  ascii = end == lf ? all < 0x80 : IsAscii(raw);
  // Nothing after a Ctrl-Z belongs to the text.
  if (end < Text.size() && Text[end] == kCtrlZ) Text = Text.substr(0, end);
  Pos = end;
  if (Pos == Text.size()) return raw;
  const char stop = Text[Pos++];
  if (stop == kCr && Pos < Text.size() && Text[Pos] == kLf) ++Pos;
  return raw;
}

void TScriptReader::Normalise(std::string_view raw, bool ascii) {
  if (!Neutral) {
    Scratch.assign(raw);
    UnshiftLine(Scratch, Key);
    raw = Scratch;
    ascii = IsAscii(raw);
  }
  Line.clear();
  if (ascii) {
    // Every byte is a character: no decoding needed.
    LastCut = raw.size() > text::kMaxChars;
    AppendNormalForm(Line, raw.substr(0, text::kMaxChars));
    return;
  }
  const std::string decoded = text::FromOutside(raw, text::kMaxChars, LastCut);
  AppendNormalForm(Line, decoded);
}

const std::string& TScriptReader::NextLine() {
  while (!AtEnd()) {
    bool ascii = false;
    const std::string_view raw = NextRawLine(ascii);
    Normalise(raw, ascii);
    if (!Line.empty()) return Line;
  }
  Line.clear();
  LastCut = false;
  return Line;
}
