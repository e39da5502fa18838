#include "script/line_reader.h"

#include "platform/text.h"
#include "script/text_tools.h"

int TScriptReader::Open(const std::string& path) { return File.Open(path); }

std::string TScriptReader::ReadRawFirstLine() {
  File.Rewind();
  std::string raw;
  File.ReadLine(raw);
  return raw;
}

void TScriptReader::Rewind() { File.Rewind(); }

void TScriptReader::SetCodingKey(std::string_view five) {
  Key = five.size() == kNeutralKey.size() ? std::string(five) : std::string(kNeutralKey);
}

bool TScriptReader::AtEnd() { return File.AtEnd(); }

std::string TScriptReader::ReadScriptLine() {
  std::string raw;
  while (File.ReadLine(raw)) {
    UnshiftLine(raw, Key);
    std::string line = text::Cut(text::FromOutside(raw));
    line = StripOutsideQuotes(UpperOutsideQuotes(line), ' ');
    if (!line.empty()) return line;
  }
  return {};
}
