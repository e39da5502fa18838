#include "script/line_reader.h"

#include "platform/text.h"
#include "script/text_tools.h"

namespace {
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
}  // namespace

int TScriptReader::Open(const std::string& path) {
  AtFirstLine = true;
  return File.Open(path);
}

std::string TScriptReader::ReadRawFirstLine() {
  File.Rewind();
  std::string raw;
  File.ReadLine(raw);
  AtFirstLine = false;
  return raw;
}

void TScriptReader::Rewind() {
  File.Rewind();
  AtFirstLine = true;
}

void TScriptReader::SetCodingKey(std::string_view five) {
  Key = five.size() == kNeutralKey.size() ? std::string(five) : std::string(kNeutralKey);
}

bool TScriptReader::AtEnd() { return File.AtEnd(); }

std::string TScriptReader::ReadScriptLine() {
  std::string raw;
  while (File.ReadLine(raw)) {
    if (AtFirstLine && raw.starts_with(kByteOrderMark)) raw.erase(0, kByteOrderMark.size());
    AtFirstLine = false;
    UnshiftLine(raw, Key);
    std::string line = text::Cut(text::FromOutside(raw));
    line = StripOutsideQuotes(UpperOutsideQuotes(line), ' ');
    if (!line.empty()) return line;
  }
  return {};
}
