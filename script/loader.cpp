/*
 * Reads a script and hands its sections to the readers registered for their types. LoadScript
 * reads the whole file and stops on an input error before the context is touched. LoadScriptText
 * then looks for OBJECT lines and calls the matching section reader. That reader takes its lines
 * from the same TScriptReader, so the search goes on where the section ended.
 */
#include "script/loader.h"

#include <algorithm>
#include <array>
#include <cerrno>

#include "framework/keys.h"
#include "platform/text_bytes.h"
#include "script/text_tools.h"

namespace {

constexpr std::string_view kObjectKey = "OBJECT";

}  // namespace

// Finds or appends the entry, so a type occurs once. The reference holds only until another entry
// is added, since the vector may move its elements.
TSectionTable::TEntry& TSectionTable::EntryOf(std::string type) {
  auto it = std::find_if(Entries.begin(), Entries.end(),
                         [&type](const TEntry& entry) { return entry.Type == type; });
  if (it != Entries.end()) return *it;
  return Entries.emplace_back(TEntry{std::move(type), nullptr, {}});
}

void TSectionTable::Register(const TSectionSpec& spec, TSectionReader reader) {
  TEntry& entry = EntryOf(std::string(spec.Type));
  // Only the address is kept: the description must outlive the table.
  entry.Spec = &spec;
  entry.Reader = std::move(reader);
}

void TSectionTable::Register(std::string type, TSectionReader reader) {
  EntryOf(std::move(type)).Reader = std::move(reader);
}

// The views point into the entries, so adding a type can invalidate them.
std::vector<std::string_view> TSectionTable::Types() const {
  std::vector<std::string_view> types;
  for (const TEntry& entry : Entries) types.push_back(entry.Type);
  return types;
}

const TSectionReader* TSectionTable::Find(std::string_view type) const {
  for (const TEntry& entry : Entries)
    if (entry.Type == type) return &entry.Reader;
  return nullptr;
}

const TSectionSpec* TSectionTable::FindSpec(std::string_view type) const {
  for (const TEntry& entry : Entries)
    if (entry.Type == type) return entry.Spec;
  return nullptr;
}

// "OPEN",7 gives the text OPEN and the number 7. The split is at the first comma, even one inside
// the quotes.
TEntryView SplitEntry(std::string_view value) {
  const std::size_t comma = value.find(',');
  if (comma == std::string_view::npos) return {{}, ParseNumber(value)};
  return {UnquotedView(value.substr(0, comma)), ParseNumber(value.substr(comma + 1))};
}

// A key that occurs again overwrites the earlier value.
bool TCommonKeys::Read(std::string_view key, std::string_view value) {
  if (key == kNrKey.Name)
    Nr = ParseNumber(value);
  else if (key == kSizeKey.Name)
    Bounds = ParseBounds(value);
  else if (key == kTitleKey.Name)
    Title = Unquote(value);
  else
    return false;
  return true;
}

TEntry ReadEntry(std::string_view value) {
  const TEntryView entry = SplitEntry(value);
  return {std::string(entry.Text), entry.Number};
}

namespace {

constexpr TKeySpec kPullDownTitleKey{
    .Name = "TITEL", .Form = TValueForm::Quoted, .Repeatable = true};
constexpr TKeySpec kMenuEntryKey{.Name = "ENTRY", .Form = TValueForm::Entry, .Repeatable = true};
constexpr std::array kSubMenuKeys{kPullDownTitleKey, kMenuEntryKey};

}  // namespace

const TSectionSpec kSubMenuSection{"SUBMENU", kSubMenuKeys, false};

void LoadSubMenu(TScriptReader& reader, TLoadContext& ctx) {
  // Kept across entries: a long pull-down builds no string per entry.
  std::string text;
  const std::string noParam;
  // The two keys of the description, told apart here directly: a key looked up
  // in the description first would be compared twice.
  ReadSectionLines(reader, [&ctx, &text, &noParam](std::string_view key, std::string_view value) {
    if (key == kPullDownTitleKey.Name) {
      ctx.AddPullDown(Unquote(value));
    } else if (key == kMenuEntryKey.Name) {
      const TEntryView entry = SplitEntry(value);
      text.assign(entry.Text);
      // An entry with number 7 sends command 2007, which stands for object 7.
      ctx.AddPullDownItem(text, noParam, kb::NoKey,
                          static_cast<uint16_t>(entry.Number + cmObjectBase));
    }
  });
}

TSectionTable StandardSectionTable() {
  TSectionTable table;
  table.Register(kSubMenuSection, LoadSubMenu);
  return table;
}

TScriptText ReadScriptFile(const std::string& path) {
  TTextBytes file = ReadTextBytes(path, kMaxScriptBytes);
  // This open error moves into Error, so LoadScript returns it. Other open failures stay in
  // OpenError with Error at 0, and LoadScript then loads the empty text and returns 0.
  if (file.OpenError == ENAMETOOLONG) return {"", file.OpenError};
  return {std::move(file.Bytes), file.ReadError, file.OpenError};
}

// The reader keeps a view of bytes, which must therefore outlive the returned reader.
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
    // The part before the first '=' must be exactly OBJECT. After an unknown type, the lines of
    // its section are passed over here until the next OBJECT line.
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
