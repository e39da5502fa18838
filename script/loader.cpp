#include "script/loader.h"

#include <algorithm>

#include "framework/keys.h"
#include "platform/text.h"
#include "script/text_tools.h"

namespace {

constexpr std::string_view kEndLine = "END";
constexpr std::string_view kObjectKey = "OBJECT";

}  // namespace

void TSectionTable::Register(std::string type, TSectionReader reader) {
  auto it = std::find_if(Entries.begin(), Entries.end(),
                         [&type](const auto& entry) { return entry.first == type; });
  if (it != Entries.end())
    it->second = std::move(reader);
  else
    Entries.emplace_back(std::move(type), std::move(reader));
}

const TSectionReader* TSectionTable::Find(std::string_view type) const {
  for (const auto& [name, reader] : Entries)
    if (name == type) return &reader;
  return nullptr;
}

void ReadSectionLines(
    TScriptReader& reader,
    const std::function<void(const std::string& key, const std::string& value)>& onKey) {
  for (;;) {
    const std::string line = reader.ReadScriptLine();
    if (reader.Error() != 0 || line == kEndLine) return;
    onKey(LeftOf(line, '='), RightOf(line, '='));
    if (reader.AtEnd()) return;
  }
}

TEntry ReadEntry(std::string_view value) {
  return {Unquote(LeftOf(value, ',')), ParseNumber(RightOf(value, ','))};
}

void LoadSubMenu(TScriptReader& reader, TLoadContext& ctx) {
  ReadSectionLines(reader, [&ctx](const std::string& key, const std::string& value) {
    if (key == "TITEL") {
      ctx.AddPullDown(Unquote(value));
    } else if (key == "ENTRY") {
      const TEntry entry = ReadEntry(value);
      ctx.AddPullDownItem(entry.Text, "", kb::NoKey,
                          static_cast<uint16_t>(entry.Number + cmObjectBase));
    }
  });
}

TSectionTable StandardSectionTable() {
  TSectionTable table;
  table.Register("SUBMENU", LoadSubMenu);
  return table;
}

int LoadScript(const std::string& path, const TSectionTable& table, TLoadContext& ctx) {
  if (text::CharCount(path) > text::kMaxChars) return 0;
  TScriptReader reader;
  if (reader.Open(path) != 0) return 0;
  reader.SetCodingKey(kNeutralKey);
  const std::string first = reader.ReadRawFirstLine();
  if (reader.Error() != 0) return reader.Error();
  if (first.starts_with(kCodedScriptMark)) reader.SetCodingKey(kScriptCodingKey);
  reader.Rewind();
  while (!reader.AtEnd()) {
    const std::string line = reader.ReadScriptLine();
    if (reader.Error() != 0) break;
    if (LeftOf(line, '=') != kObjectKey) continue;
    if (const TSectionReader* read = table.Find(RightOf(line, '='))) (*read)(reader, ctx);
    if (reader.Error() != 0) break;
  }
  return reader.Error();
}
