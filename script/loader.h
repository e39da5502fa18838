#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/geometry.h"
#include "script/line_reader.h"
#include "script/script_object.h"

// What the loader and the section readers need from the application.
class TLoadContext {
 public:
  virtual ~TLoadContext() = default;

  // The host that the objects built from the script execute in.
  virtual TScriptHost& Host() = 0;
  virtual TRect DesktopExtent() = 0;
  // Stores the object in slot nr; numbers outside 0 to 100 are dropped.
  virtual void StoreObject(int nr, std::unique_ptr<TScriptObject> object) = 0;
  // Appends a pull-down to the menu bar; it becomes the one that items fill.
  virtual void AddPullDown(const std::string& title) = 0;
  virtual void AddPullDownItem(const std::string& text, const std::string& param, uint16_t keyCode,
                               uint16_t command) = 0;
};

// Reads one section, right after its OBJECT line, up to and including its
// END line or to the end of the text.
using TSectionReader = std::function<void(TScriptReader&, TLoadContext&)>;

// The section types the loader knows, each with its reader.
class TSectionTable {
 public:
  // Enters a type; a type entered again gets the new reader.
  void Register(std::string type, TSectionReader reader);
  // The reader of exactly this type word, or nullptr.
  const TSectionReader* Find(std::string_view type) const;

 private:
  std::vector<std::pair<std::string, TSectionReader>> Entries;
};

// The line loop of every section reader: hands each line's key and value
// (split at the first '=') to onKey, and stops after a line that is exactly
// END, at the end of the text, or on an input error.
void ReadSectionLines(
    TScriptReader& reader,
    const std::function<void(const std::string& key, const std::string& value)>& onKey);

// An ENTRY value: the unquoted text before the first comma, and the number
// after it (0 when invalid). Without a comma the text is empty and the whole
// value is read as the number.
struct TEntry {
  std::string Text;
  int Number = 0;
};
TEntry ReadEntry(std::string_view value);

// The SUBMENU reader: TITEL appends a pull-down, ENTRY an item that runs
// object number + cmObjectBase.
void LoadSubMenu(TScriptReader& reader, TLoadContext& ctx);

// The table with SUBMENU; the object folders add their readers.
TSectionTable StandardSectionTable();

// Reads the script at path. Returns 0, or the errno of an input error. A
// script that cannot be opened, or a path longer than 255 characters, loads
// nothing and returns 0.
int LoadScript(const std::string& path, const TSectionTable& table, TLoadContext& ctx);
