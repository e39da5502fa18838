#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/geometry.h"
#include "framework/window.h"
#include "script/line_reader.h"
#include "script/script_object.h"
#include "script/script_schema.h"
#include "script/text_tools.h"
#include "script/variables.h"

// What the loader and the section readers need from the application.
class TLoadContext {
 public:
  virtual ~TLoadContext() = default;

  // The host that the objects built from the script execute in.
  virtual TScriptHost& Host() = 0;
  virtual TRect DesktopExtent() = 0;
  // Stores the object in slot nr; numbers outside the slots are dropped.
  virtual void StoreObject(int nr, std::unique_ptr<TScriptObject> object) = 0;
  // Appends a pull-down to the menu bar; it becomes the one that items fill.
  virtual void AddPullDown(const std::string& title) = 0;
  virtual void AddPullDownItem(const std::string& text, const std::string& param, uint16_t keyCode,
                               uint16_t command) = 0;
};

// Reads one section, right after its OBJECT line, up to and including its
// END line or to the end of the text.
using TSectionReader = std::function<void(TScriptReader&, TLoadContext&)>;

// The section types the loader knows, each with its description and its
// reader.
class TSectionTable {
 public:
  // Enters a type with its keys; a type entered again gets the new ones.
  void Register(const TSectionSpec& spec, TSectionReader reader);
  // Enters a type by its word alone, keeping the keys it may have.
  void Register(std::string type, TSectionReader reader);
  // The reader of exactly this type word, or nullptr.
  const TSectionReader* Find(std::string_view type) const;
  // The description of exactly this type word, or nullptr.
  const TSectionSpec* FindSpec(std::string_view type) const;
  // The type words, in the order they were entered.
  std::vector<std::string_view> Types() const;

 private:
  struct TEntry {
    std::string Type;
    const TSectionSpec* Spec = nullptr;
    TSectionReader Reader;
  };
  TEntry& EntryOf(std::string type);
  std::vector<TEntry> Entries;
};

// The line loop of every section reader: hands each line's key and value
// (split at the first '=') to onKey(std::string_view key, std::string_view
// value), and stops after a line that is exactly END or at the end of the
// text. Key and value are views into the reader's line, valid while onKey
// runs. A template, so that a reader's lambda costs no call per line.
template <class OnKey>
void ReadSectionLines(TScriptReader& reader, OnKey&& onKey) {
  for (;;) {
    const std::string_view line = reader.NextLine();
    if (line == "END") return;
    const std::size_t equals = FindInLine(line, '=');
    if (equals == std::string_view::npos)
      onKey(std::string_view(), line);
    else
      onKey(line.substr(0, equals), line.substr(equals + 1));
    if (reader.AtEnd()) return;
  }
}

// The same for the reader of a described section: onKey gets only the keys
// of the description, so the reader takes nothing that qzcheck calls unknown.
template <class OnKey>
void ReadSectionLines(TScriptReader& reader, const TSectionSpec& spec, OnKey&& onKey) {
  ReadSectionLines(reader, [&spec, &onKey](std::string_view key, std::string_view value) {
    if (FindKey(spec, key) != nullptr) onKey(key, value);
  });
}

// The keys that the sections share, read by TCommonKeys.
inline constexpr TKeySpec kNrKey{
    .Name = "NR", .Form = TValueForm::Number, .Range = {0, kObjectSlots - 1}};
inline constexpr TKeySpec kSizeKey{.Name = "SIZE", .Form = TValueForm::Bounds};
// A window keeps at most kMaxTitleChars characters of its title.
inline constexpr TKeySpec kTitleKey{
    .Name = "TITEL", .Form = TValueForm::Quoted, .MaxChars = kMaxTitleChars};
// The variable that a box stores its value in.
inline constexpr TKeySpec kVarKey{
    .Name = "VAR", .Form = TValueForm::Number, .Range = {0, TVariables::kCount - 1}};

// The keys that the sections share: NR, and SIZE and TITEL where a section
// has them. A reader hands each key to Read first and looks at the key
// itself only when Read did not take it.
struct TCommonKeys {
  explicit TCommonKeys(TLoadContext& ctx) : Bounds(ctx.DesktopExtent()) {}
  // Takes NR, SIZE and TITEL; false for every other key.
  bool Read(std::string_view key, std::string_view value);

  int Nr = -1;   // no valid number: the object is dropped
  TRect Bounds;  // SIZE, or the whole desktop
  std::string Title;
};

// An ENTRY value: the unquoted text before the first comma, and the number
// after it (0 when invalid). Without a comma the text is empty and the whole
// value is read as the number.
struct TEntry {
  std::string Text;
  int Number = 0;
};
TEntry ReadEntry(std::string_view value);
// The same with the text as a view into value.
struct TEntryView {
  std::string_view Text;
  int Number = 0;
};
TEntryView SplitEntry(std::string_view value);

// The SUBMENU section and its reader: TITEL appends a pull-down, ENTRY an item that runs
// object number + cmObjectBase.
extern const TSectionSpec kSubMenuSection;
void LoadSubMenu(TScriptReader& reader, TLoadContext& ctx);

// The table with SUBMENU; the object folders add their readers.
TSectionTable StandardSectionTable();

// The largest script that is read, in bytes; a larger one is an input error.
inline constexpr std::size_t kMaxScriptBytes = std::size_t{64} * 1024 * 1024;

// A script's bytes, read whole before anything is shown.
struct TScriptText {
  std::string Bytes;
  int Error = 0;      // 0, or the errno of an input error
  int OpenError = 0;  // the errno of an open that failed; the text is empty
};

// Reads the script at path up to its end or its Ctrl-Z. A script that cannot
// be opened reads as the empty text, without an error, as the loader wants
// it; a path that the system refuses as too long (ENAMETOOLONG) is an input
// error, so it is never silently ignored. A read error is one too, and so is
// a script beyond kMaxScriptBytes (EFBIG).
TScriptText ReadScriptFile(const std::string& path);

// A reader of a script's bytes as they stand in the file, with the coding
// key in force that the script's first line asks for.
TScriptReader OpenScriptText(std::string_view bytes);

// Loads a script from its bytes as they stand in the file.
void LoadScriptText(std::string_view bytes, const TSectionTable& table, TLoadContext& ctx);

// Reads the script at path and loads it. Returns 0, or the errno of an input
// error (then nothing is loaded).
int LoadScript(const std::string& path, const TSectionTable& table, TLoadContext& ctx);
