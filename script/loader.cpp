#include "script/loader.h"

#include <algorithm>
#include <cerrno>

#include "framework/keys.h"
#include "platform/text_bytes.h"
#include "script/text_tools.h"

namespace {

constexpr std::string_view kEndLine = "END";
constexpr std::string_view kObjectKey = "OBJECT";
constexpr std::string_view kTitleKey = "TITEL";
constexpr std::string_view kEntryKey = "ENTRY";

}  // namespace

void TSectionTable::Register(std::string type, TSectionReader reader) {
  auto it = std::find_if(Entries.begin(), Entries.end(),
                         [&type](const auto& entry) { return entry.first == type; });
  if (it != Entries.end())
    it->second = std::move(reader);
  else
    Entries.emplace_back(std::move(type), std::move(reader));
}

std::vector<std::string_view> TSectionTable::Types() const {
  std::vector<std::string_view> types;
  for (const auto& entry : Entries) types.push_back(entry.first);
  return types;
}

const TSectionReader* TSectionTable::Find(std::string_view type) const {
  for (const auto& [name, reader] : Entries)
    if (name == type) return &reader;
  return nullptr;
}

void ReadSectionLines(
    TScriptReader& reader,
    const std::function<void(std::string_view key, std::string_view value)>& onKey) {
  for (;;) {
    const std::string_view line = reader.NextLine();
    if (line == kEndLine) return;
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos)
      onKey({}, line);
    else
      onKey(line.substr(0, equals), line.substr(equals + 1));
    if (reader.AtEnd()) return;
  }
}

TEntryView SplitEntry(std::string_view value) {
  const std::size_t comma = value.find(',');
  if (comma == std::string_view::npos) return {{}, ParseNumber(value)};
  return {UnquotedView(value.substr(0, comma)), ParseNumber(value.substr(comma + 1))};
}

bool TCommonKeys::Read(std::string_view key, std::string_view value) {
  if (key == "NR")
    Nr = ParseNumber(value);
  else if (key == "SIZE")
    Bounds = ParseBounds(value);
  else if (key == "TITEL")
    Title = Unquote(value);
  else
    return false;
  return true;
}

TEntry ReadEntry(std::string_view value) {
  const TEntryView entry = SplitEntry(value);
  return {std::string(entry.Text), entry.Number};
}

void LoadSubMenu(TScriptReader& reader, TLoadContext& ctx) {
  std::string text;  // kept across entries: a long pull-down costs no allocation per entry
  ReadSectionLines(reader, [&ctx, &text](std::string_view key, std::string_view value) {
    if (key == kTitleKey) {
      ctx.AddPullDown(Unquote(value));
    } else if (key == kEntryKey) {
      const TEntryView entry = SplitEntry(value);
      text.assign(entry.Text);
      ctx.AddPullDownItem(text, "", kb::NoKey, static_cast<uint16_t>(entry.Number + cmObjectBase));
    }
  });
}

TSectionTable StandardSectionTable() {
  TSectionTable table;
  table.Register("SUBMENU", LoadSubMenu);
  return table;
}

TScriptText ReadScriptFile(const std::string& path) {
  TTextBytes file = ReadTextBytes(path, kMaxScriptBytes);
  if (file.OpenError == ENAMETOOLONG) return {"", file.OpenError};
  return {std::move(file.Bytes), file.ReadError};
}

TScriptReader OpenScriptText(std::string_view bytes) {
  TScriptReader reader(bytes);
  // The mark is tested on the first line as it stands, before any decoding.
  if (bytes.starts_with(kCodedScriptMark)) reader.SetCodingKey(kScriptCodingKey);
  return reader;
}

void LoadScriptText(std::string_view bytes, const TSectionTable& table, TLoadContext& ctx) {
  TScriptReader reader = OpenScriptText(bytes);
  while (!reader.AtEnd()) {
    const std::string_view line = reader.NextLine();
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos || line.substr(0, equals) != kObjectKey) continue;
    // The section reader reuses the line's buffer: the type is looked up before it runs.
    if (const TSectionReader* read = table.Find(line.substr(equals + 1))) (*read)(reader, ctx);
  }
}

int LoadScript(const std::string& path, const TSectionTable& table, TLoadContext& ctx) {
  const TScriptText script = ReadScriptFile(path);
  if (script.Error != 0) return script.Error;
  LoadScriptText(script.Bytes, table, ctx);
  return 0;
}
