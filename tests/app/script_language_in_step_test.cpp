// Everything that describes the script language knows what the program reads:
// every section type, key and allowed word of the section table is named in
// the vim syntax, in both qzapp-script(5) pages under its section type, and
// the demo script uses every section type, every key and (but for the
// exceptions below) every allowed word.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/program_sections.h"
#include "script/loader.h"
#include "script/script_schema.h"

namespace {

// Allowed words the demo does not write, each with why.
struct TWordException {
  std::string_view Type;
  std::string_view Key;
  std::string_view Word;
};
constexpr TWordException kDemoWordExceptions[] = {
    // The default, which every section without the key shows already.
    {"DOS", "CLEAR", "ON"},       {"DOS", "PAUSE", "OFF"},    {"BATCH", "STOP", "OFF"},
    {"DBFVIEW", "HEADER", "OFF"}, {"DBFVIEW", "SORT", "OFF"}, {"DBFVIEW", "MEMO", "OFF"},
};

bool IsDemoException(std::string_view type, std::string_view key, std::string_view word) {
  return std::any_of(
      std::begin(kDemoWordExceptions), std::end(kDemoWordExceptions),
      [&](const TWordException& e) { return e.Type == type && e.Key == key && e.Word == word; });
}

std::string ReadSourceFile(const std::string& relative) {
  std::ifstream in(std::string(QZ_SOURCE_DIR) + "/" + relative, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string Upper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

// The words of the vim file's alternation \%(a\|b\|c\) on the line that
// holds marker, upper-cased.
std::set<std::string> VimAlternation(const std::string& vim, std::string_view marker) {
  std::set<std::string> words;
  for (const std::string& line : LinesOf(vim)) {
    if (line.find(marker) == std::string::npos) continue;
    const std::size_t at = line.rfind("\\%(");
    if (at == std::string::npos) continue;
    const std::size_t end = line.find("\\)", at);
    std::string_view list = std::string_view(line).substr(at + 3, end - at - 3);
    for (;;) {
      const std::size_t bar = list.find("\\|");
      words.insert(Upper(list.substr(0, bar)));
      if (bar == std::string_view::npos) break;
      list.remove_prefix(bar + 2);
    }
  }
  return words;
}

// The words of the vim file's "syntax keyword group ..." lines, upper-cased.
std::set<std::string> VimKeywords(const std::string& vim, std::string_view group) {
  std::set<std::string> words;
  const std::string start = "syntax keyword " + std::string(group) + " ";
  for (const std::string& line : LinesOf(vim)) {
    if (line.rfind(start, 0) != 0) continue;
    std::istringstream in(line.substr(start.size()));
    for (std::string word; in >> word;)
      if (word != "contained") words.insert(Upper(word));
  }
  return words;
}

// The text of the manual page's subsection ".SS type", up to the next
// heading; empty when the page has none.
std::string ManSubsection(const std::string& page, std::string_view type) {
  std::string text;
  bool inside = false;
  for (const std::string& line : LinesOf(page)) {
    const bool heading = line.rfind(".SS ", 0) == 0 || line.rfind(".SH ", 0) == 0;
    if (heading)
      inside = line == ".SS " + std::string(type);
    else if (inside)
      text += line + "\n";
  }
  return text;
}

// A tag line of the subsection that names the key: ".B NR=\fInumber\fP".
bool ManNamesKey(const std::string& subsection, std::string_view key) {
  const std::string setting = std::string(key) + "=";
  for (const std::string& line : LinesOf(subsection)) {
    if (line.empty() || line[0] != '.') continue;
    std::size_t at = line.find(' ');
    if (at == std::string::npos) continue;
    ++at;
    if (at < line.size() && line[at] == '"') ++at;
    if (line.compare(at, setting.size(), setting) == 0) return true;
  }
  return false;
}

bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

// The word stands on its own somewhere in the text.
bool NamesWord(const std::string& text, std::string_view word) {
  for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
    const bool before = at > 0 && IsWordChar(text[at - 1]);
    const std::size_t end = at + word.size();
    const bool after = end < text.size() && IsWordChar(text[end]);
    if (!before && !after) return true;
  }
  return false;
}

// What the demo writes: each "TYPE", "TYPE KEY" and "TYPE KEY=WORD" it uses.
// Blanks outside quotes do not count and neither does case, as for the loader.
std::set<std::string> DemoUses(const std::string& demo) {
  std::set<std::string> uses;
  std::string type;
  for (const std::string& raw : LinesOf(demo)) {
    std::string line;
    for (char c : raw)
      if (c != ' ' && c != '\r') line += c;
    const std::size_t equals = line.find('=');
    const std::string key = Upper(line.substr(0, equals));
    const std::string value = equals == std::string::npos ? "" : line.substr(equals + 1);
    if (type.empty()) {
      if (key == "OBJECT") {
        type = Upper(value);
        uses.insert(type);
      }
    } else if (key == "END" && equals == std::string::npos) {
      type.clear();
    } else if (equals != std::string::npos) {
      uses.insert(type + " " + key);
      if (value.find('"') == std::string::npos) uses.insert(type + " " + key + "=" + Upper(value));
    }
  }
  return uses;
}

class ScriptLanguageInStep : public ::testing::Test {
 protected:
  TSectionTable Table = ProgramSectionTable();
  std::vector<const TSectionSpec*> Specs() const {
    std::vector<const TSectionSpec*> specs;
    for (std::string_view type : Table.Types()) specs.push_back(Table.FindSpec(type));
    return specs;
  }
};

TEST_F(ScriptLanguageInStep, TheTableDescribesEveryType) {
  for (std::string_view type : Table.Types())
    EXPECT_NE(Table.FindSpec(type), nullptr) << type << " has no description";
}

TEST_F(ScriptLanguageInStep, VimSyntaxNamesEveryTypeKeyAndWord) {
  const std::string vim = ReadSourceFile("vim/syntax/qzapp.vim");
  const std::set<std::string> types = VimAlternation(vim, "syntax match qzType ");
  const std::set<std::string> keys = VimAlternation(vim, "syntax match qzKey ");
  const std::set<std::string> words = VimKeywords(vim, "qzWord");
  ASSERT_FALSE(types.empty() || keys.empty() || words.empty()) << "vim file not understood";
  for (const TSectionSpec* spec : Specs()) {
    if (spec == nullptr) continue;
    EXPECT_TRUE(types.count(std::string(spec->Type))) << "type " << spec->Type;
    for (const TKeySpec& key : spec->Keys) {
      EXPECT_TRUE(keys.count(std::string(key.Name))) << spec->Type << " key " << key.Name;
      for (std::string_view word : key.Allowed)
        EXPECT_TRUE(words.count(std::string(word))) << spec->Type << " " << key.Name << "=" << word;
    }
  }
}

TEST_F(ScriptLanguageInStep, BothManualPagesNameEveryTypeKeyAndWord) {
  for (const char* pagePath : {"man/qzapp-script.5", "man/de/qzapp-script.5"}) {
    const std::string page = ReadSourceFile(pagePath);
    ASSERT_FALSE(page.empty()) << pagePath;
    for (const TSectionSpec* spec : Specs()) {
      if (spec == nullptr) continue;
      const std::string subsection = ManSubsection(page, spec->Type);
      EXPECT_FALSE(subsection.empty()) << pagePath << ": no .SS " << spec->Type;
      for (const TKeySpec& key : spec->Keys) {
        EXPECT_TRUE(ManNamesKey(subsection, key.Name))
            << pagePath << ": " << spec->Type << " has no tag for " << key.Name;
        for (std::string_view word : key.Allowed)
          EXPECT_TRUE(NamesWord(subsection, word))
              << pagePath << ": " << spec->Type << " " << key.Name << "=" << word;
      }
    }
  }
}

TEST_F(ScriptLanguageInStep, TheDemoUsesEveryTypeKeyAndWord) {
  const std::set<std::string> uses = DemoUses(ReadSourceFile("examples/demo.qz"));
  ASSERT_FALSE(uses.empty());
  for (const TSectionSpec* spec : Specs()) {
    if (spec == nullptr) continue;
    const std::string type(spec->Type);
    EXPECT_TRUE(uses.count(type)) << "no OBJECT=" << type;
    for (const TKeySpec& key : spec->Keys) {
      const std::string typeKey = type + " " + std::string(key.Name);
      EXPECT_TRUE(uses.count(typeKey)) << typeKey;
      for (std::string_view word : key.Allowed) {
        if (IsDemoException(spec->Type, key.Name, word)) continue;
        EXPECT_TRUE(uses.count(typeKey + "=" + std::string(word))) << typeKey << "=" << word;
      }
    }
  }
}

// An exception that the demo uses after all, or that names no allowed word,
// has outlived its reason.
TEST_F(ScriptLanguageInStep, EveryDemoExceptionIsStillNeeded) {
  const std::set<std::string> uses = DemoUses(ReadSourceFile("examples/demo.qz"));
  for (const TWordException& e : kDemoWordExceptions) {
    const std::string use =
        std::string(e.Type) + " " + std::string(e.Key) + "=" + std::string(e.Word);
    EXPECT_FALSE(uses.count(use)) << use << " is used: drop the exception";
    const TSectionSpec* spec = Table.FindSpec(e.Type);
    const TKeySpec* key = spec == nullptr ? nullptr : FindKey(*spec, e.Key);
    const bool allowed = key != nullptr && std::find(key->Allowed.begin(), key->Allowed.end(),
                                                     e.Word) != key->Allowed.end();
    EXPECT_TRUE(allowed) << use << " is no allowed word";
  }
}

}  // namespace
