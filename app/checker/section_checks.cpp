/*
 * Checks one section by itself against the description of its type and, for files, against the
 * environment. CheckSection first runs the checks that hold for any key line, then picks further
 * ones by section type. Ranges, limits, allowed words and defaults come from the section's Spec,
 * so the warnings follow the table that also describes the keys. Nothing is kept between calls.
 * Findings of one line are later shown in the order made, so the order of the calls decides how
 * they read.
 */
#include "app/checker/section_checks.h"

#include <algorithm>
#include <map>
#include <optional>

#include "app/checker/dbf_text_checks.h"
#include "app/checker/value_checks.h"
#include "platform/text.h"
#include "script/loader.h"
#include "script/text_tools.h"

namespace {

std::string Number(int n) { return std::to_string(n); }

std::string Count(std::size_t n) { return std::to_string(n); }

// The description of a key that the section type has.
const TKeySpec& KeyOf(const TCheckedSection& section, std::string_view key) {
  // Dereferences without a test, so ask only for keys that the section's type has; the callers are
  // chosen by type for that reason.
  return *FindKey(*section.Spec, key);
}

// Both ends belong to the range.
bool InRange(int n, TNumberRange range) { return n >= range.Min && n <= range.Max; }

std::string RangeText(TNumberRange range) {
  return "zwischen " + Number(range.Min) + " und " + Number(range.Max);
}

bool IsAllowed(const TKeySpec& key, std::string_view value) {
  return std::find(key.Allowed.begin(), key.Allowed.end(), value) != key.Allowed.end();
}

// An odd count means the last quote is never closed: "a","b has three.
bool HasOddQuotes(std::string_view s) { return std::count(s.begin(), s.end(), '"') % 2 != 0; }

// Forms, repeated keys, open quotes, and references where none are replaced.
void CheckKeyLines(const TCheckedSection& section, TCheckReport& report) {
  std::map<std::string, int> firstLine;
  for (const TKeyLine& line : section.Keys) {
    const TKeySpec& spec = *FindKey(*section.Spec, line.Key);
    const auto [first, isNew] = firstLine.emplace(line.Key, line.Line);
    if (!isNew && !spec.Repeatable)
      report.Warn(line.Line, line.Key + " steht mehrmals im Abschnitt (zuerst in Zeile " +
                                 Number(first->second) + "); es gilt der letzte Wert");
    // Lines of these two forms are left out because CheckQuoted and CheckEntry look at their
    // quotes in their own way.
    const bool quotedForm = spec.Form == TValueForm::Quoted || spec.Form == TValueForm::Entry;
    if (!quotedForm && HasOddQuotes(line.Value))
      report.Warn(line.Line,
                  "Anführungszeichen nicht geschlossen; der Rest der Zeile gehört zum "
                  "Text in Anführungszeichen");
    switch (spec.Form) {
      case TValueForm::Number:
        CheckNumber(line, report);
        break;
      case TValueForm::Bounds:
        CheckBounds(line, report);
        break;
      case TValueForm::Quoted:
        CheckQuoted(line, report);
        break;
      case TValueForm::Entry:
      // Entries need to know the section type and their position, so CheckEntries takes them; for
      // values used as written there is no form to check.
      case TValueForm::AsWritten:
        break;
    }
    // One warning for the line, naming the first reference in it, even if there are more.
    if (!spec.ExpandsVars && !FindVarRefs(line.Value).empty())
      report.Warn(line.Line, "In " + line.Key + " werden keine Variablen eingesetzt; " +
                                 FindVarRefs(line.Value).front().Written + " bleibt so stehen");
  }
}

void CheckNr(const TCheckedSection& section, TCheckReport& report) {
  // The last NR counts, as in FillSlots; without one the warning can only go to the OBJECT line.
  const TKeyLine* nr = section.Last("NR");
  if (nr == nullptr) {
    report.Warn(section.Line, "Abschnitt " + std::string(section.Type()) +
                                  " ohne NR; es wird kein Objekt angelegt");
    return;
  }
  const int n = ParseNumber(nr->Value);
  const TNumberRange range = KeyOf(section, "NR").Range;
  if (!InRange(n, range))
    report.Warn(nr->Line, "NR " + Number(n) + " liegt nicht " + RangeText(range) +
                              "; es wird kein Objekt angelegt");
}

// Treats a missing VAR as worth a warning. Where VAR may be left out, the caller has to ask first
// whether there is one, as CheckSection does for CONFIRM.
void CheckVar(const TCheckedSection& section, TCheckReport& report) {
  const TKeyLine* var = section.Last("VAR");
  if (var == nullptr) {
    report.Warn(section.Line, "Abschnitt " + std::string(section.Type()) +
                                  " ohne VAR; der Wert wird nirgends gespeichert");
    return;
  }
  const int n = ParseNumber(var->Value);
  const TNumberRange range = KeyOf(section, "VAR").Range;
  if (!InRange(n, range))
    report.Warn(var->Line, "VAR " + Number(n) + " liegt nicht " + RangeText(range) +
                               "; der Wert wird nirgends gespeichert");
}

// A text that is shown up to a limit.
void CheckShownLength(const TCheckedSection& section, const TKeySpec& key, TCheckReport& report) {
  // Counts characters without the quotes, and a text of exactly MaxChars still passes. Just the
  // last line of the key is measured, as that one counts.
  const TKeyLine* line = section.Last(key.Name);
  if (line != nullptr && text::CharCount(Unquote(line->Value)) > key.MaxChars)
    report.Warn(line->Line, std::string(key.Name) + " ist länger als " + Count(key.MaxChars) +
                                " Zeichen; der Rest wird nicht gezeigt");
}

// ENTRY="text",number: the first comma ends the text.
void CheckEntry(const TKeyLine& line, bool inSelection, TCheckReport& report) {
  // Quotes do not protect a comma. In "Kopieren, dann löschen",5 the text ends after Kopieren, and
  // the number would be read from what follows it.
  const std::size_t comma = line.Value.find(',');
  if (comma == std::string::npos) {
    report.Warn(line.Line,
                "ENTRY ohne Komma: der Eintrag hat keinen Text, und der ganze Wert "
                "gilt als Objektnummer");
    // Without a comma the whole value, text included, is read as the number, so it gets the number
    // check.
    CheckNumberText(line.Line, "Objektnummer", line.Value, report);
    return;
  }
  const std::string_view written = std::string_view(line.Value).substr(0, comma);
  // An opening quote without its partner before the comma shows that the comma stood inside the
  // text. The return spares the reader a second warning about a number that is really the rest of
  // the text.
  if (HasOddQuotes(written)) {
    report.Warn(line.Line,
                "Komma im Eintragstext: der Text endet am ersten Komma, der Rest "
                "wird als Objektnummer gelesen");
    return;
  }
  const std::string text = CheckQuotedPart(line.Line, "Der Eintragstext", written, report);
  // The bar matters in a SELECTION, whose texts are joined into one list; in other sections it
  // passes without a warning.
  if (inSelection && text.find('|') != std::string::npos)
    report.Warn(line.Line,
                "„|“ im Eintragstext teilt ihn in zwei Listenzeilen; jede folgende "
                "Zeile ruft dann das Objekt des nächsten Eintrags auf");
  CheckNumberText(line.Line, "Objektnummer", std::string_view(line.Value).substr(comma + 1),
                  report);
}

void CheckEntries(const TCheckedSection& section, TCheckReport& report) {
  const bool inSelection = section.Type() == "SELECTION";
  const std::size_t maxEntries = KeyOf(section, "ENTRY").MaxItems;
  const std::vector<const TKeyLine*> entries = section.All("ENTRY");
  std::size_t listChars = 0;
  bool overflowReported = false;
  for (std::size_t k = 0; k < entries.size(); ++k) {
    const TKeyLine& line = *entries[k];
    CheckEntry(line, inSelection, report);
    // What follows in the loop concerns the list of a SELECTION; entries of a SUBMENU are done
    // after CheckEntry.
    if (!inSelection) continue;
    // The added 1 is for the separator between list lines: texts of 10 and 20 characters count as
    // 32.
    listChars += text::CharCount(ReadEntry(line.Value).Text) + 1;
    if (listChars > text::kMaxChars && !overflowReported) {
      // The sum only grows, so without this flag every later entry would repeat the warning.
      overflowReported = true;
      report.Warn(line.Line, "Die Eintragstexte sind zusammen länger als " +
                                 Count(text::kMaxChars) +
                                 " Zeichen; ab hier fehlen Einträge in der Liste");
    }
    // k counts from 0, so equality hits the first entry beyond the limit and the warning comes
    // once. A limit of 0 means there is none.
    if (k == maxEntries && maxEntries != 0)
      report.Warn(line.Line, "Mehr als " + Count(maxEntries) +
                                 " Einträge: dieser und die folgenden rufen kein Objekt auf");
  }
  // Fits CreatesObject, which gives such a section no slot; entries that call its number are then
  // reported as calling nothing.
  if (inSelection && entries.empty())
    report.Warn(section.Line, "SELECTION ohne ENTRY; es wird kein Objekt angelegt");
}

// Serves INFO and CONFIRM alike; both have their text in MSG.
void CheckInfo(const TCheckedSection& section, TCheckReport& report) {
  const TKeyLine* msg = section.Last("MSG");
  if (msg == nullptr) return;
  // The prepared text starts with the centring code, and every "|" becomes
  // two characters.
  const std::string text = Unquote(msg->Value);
  // A|B|C has 5 characters and 2 bars, which makes 1 + 5 + 2 = 8.
  const std::size_t prepared = 1 + text::CharCount(text) +
                               static_cast<std::size_t>(std::count(text.begin(), text.end(), '|'));
  if (prepared > text::kMaxChars)
    report.Warn(msg->Line, "MSG wird mit seinen Zeilenwechseln länger als " +
                               Count(text::kMaxChars) +
                               " Zeichen (jedes „|“ zählt doppelt); der Rest wird abgeschnitten");
}

void CheckInputBox(const TCheckedSection& section, TCheckReport& report) {
  const TKeySpec& typeKey = KeyOf(section, "TYPE");
  // Holds the type that is really in force: the default unless the script names an allowed one.
  std::string type(typeKey.Default);
  if (const TKeyLine* t = section.Last("TYPE")) {
    type = t->Value;
    if (!IsAllowed(typeKey, type)) {
      report.Warn(t->Line,
                  "TYPE=" + t->Value + " gibt es nicht; es gilt " + std::string(typeKey.Default));
      // Back to the default, so that the LEN check below judges the type that applies and not the
      // unknown word.
      type = typeKey.Default;
    }
  }
  const TKeyLine* len = section.Last("LEN");
  // A missing LEN is treated like LEN=0; the last warning on the length tells the two apart in its
  // wording.
  const int n = len != nullptr ? ParseNumber(len->Value) : 0;
  const TNumberRange lenRange = KeyOf(section, "LEN").Range;
  // The warning reads len->Line, and without a LEN line n is 0. The range of LEN in the table must
  // therefore include 0.
  if (!InRange(n, lenRange))
    report.Warn(len->Line,
                "LEN " + Number(n) + " liegt nicht " + RangeText(lenRange) + "; die Zeile nimmt " +
                    (n < 0 ? "kein Zeichen" : "höchstens " + Number(lenRange.Max) + " Zeichen"));
  // These two types take their characters without a LEN, so 0 is no reason for a warning.
  const bool takesEight = type == "DATE" || type == "TIME";
  // Asks for exactly 0, since a negative LEN outside the range has been reported above.
  if (n == 0 && !takesEight)
    report.Warn(len != nullptr ? len->Line : section.Line,
                std::string(len != nullptr ? "LEN=0" : "INPUTBOX ohne LEN") +
                    ": die Eingabezeile nimmt kein einziges Zeichen an");
  CheckVar(section, report);
}

// A key with two words, of which only the one that is not the default
// changes anything, and only in one direction.
void CheckSwitch(const TCheckedSection& section, std::string_view key, std::string_view meaning,
                 TCheckReport& report) {
  const TKeySpec& spec = KeyOf(section, key);
  // The default is the word that leaves things as they are, so it cannot undo an earlier switch.
  const std::string_view off = spec.Default;
  // The words that switch: every known word but the default.
  std::string switches;
  for (const std::string_view word : spec.Allowed) {
    if (word == off) continue;
    if (!switches.empty()) switches += " oder ";
    switches += std::string(key) + "=" + std::string(word);
  }
  // The latest line that switched, or nullptr as long as none has.
  const TKeyLine* switched = nullptr;
  // Looks at all lines of the key, not just the last, because a switch set earlier stays set. A
  // switching word followed by the default brings a warning at the second line that names the
  // first; in the reverse order nothing is reported.
  for (const TKeyLine* line : section.All(key)) {
    // Tested before IsAllowed, because the default may itself be among the allowed words and would
    // then count as switching.
    if (line->Value == off) {
      if (switched != nullptr)
        report.Warn(line->Line, std::string(key) + "=" + std::string(off) + " hebt das " +
                                    std::string(key) + "=" + switched->Value + " aus Zeile " +
                                    Number(switched->Line) + " nicht auf");
    } else if (IsAllowed(spec, line->Value)) {
      switched = line;
    } else {
      report.Warn(line->Line, std::string(key) + "=" + line->Value + " wird nicht beachtet; nur " +
                                  switches + " " + std::string(meaning));
    }
  }
}

// A key whose last value counts and that knows only its words: any other
// word reads as the default.
void CheckWord(const TCheckedSection& section, std::string_view key, TCheckReport& report) {
  const TKeyLine* line = section.Last(key);
  const TKeySpec& spec = KeyOf(section, key);
  // No line means the default applies anyway, so there is nothing to tell.
  if (line == nullptr || IsAllowed(spec, line->Value)) return;
  report.Warn(line->Line, std::string(key) + "=" + line->Value + " wird nicht beachtet; es gilt " +
                              std::string(key) + "=" + std::string(spec.Default));
}

void CheckBatch(const TCheckedSection& section, TCheckReport& report) {
  const TKeyLine* cmd = section.Last("CMD");
  if (cmd == nullptr) return;
  // Only reported; the items are still checked below, quotes and all, so the number check sees
  // them as they stand.
  if (cmd->Value.find('"') != std::string::npos)
    report.Warn(cmd->Line,
                "Die Liste einer BATCH steht nicht in Anführungszeichen: mit ihnen "
                "sind der erste und der letzte Eintrag keine Zahlen (Objekt 0)");
  const std::size_t maxItems = KeyOf(section, "CMD").MaxItems;
  const std::vector<std::string> items = SplitAt(cmd->Value, ',');
  for (std::size_t k = 0; k < items.size(); ++k) {
    // Tested before the limit, so an empty item behind a full list does not count as one number
    // too many.
    if (items[k].empty()) {
      // An empty item ends the list; anything after it is never run.
      const auto rest = std::find_if(items.begin() + static_cast<std::ptrdiff_t>(k), items.end(),
                                     [](const std::string& item) { return !item.empty(); });
      if (rest != items.end())
        report.Warn(cmd->Line, "Ein leerer Eintrag beendet die Liste; " + Shown(*rest) +
                                   " und was folgt, wird nie ausgeführt");
      return;
    }
    // The first number beyond the limit; one warning stands for it and those behind it.
    if (k == maxItems) {
      report.Warn(cmd->Line,
                  "Mehr als " + Count(maxItems) + " Nummern; die übrigen werden nicht ausgeführt");
      return;
    }
    CheckNumberText(cmd->Line, "Der Eintrag", items[k], report);
  }
}

// The file of a LIST or DBFVIEW as the object opens it; empty when the
// script names none or the name is made when the object runs.
std::string FileOf(const TCheckedSection& section) {
  const TKeyLine* file = section.Last("FILE");
  if (file == nullptr) return {};
  // Unquoted, because the environment is asked for the bare name.
  std::string name = Unquote(file->Value);
  if (name.find("%%") != std::string::npos) return {};
  // A DBFVIEW may leave out the ending: kunden becomes kunden.dbf, while kunden.dat stays as
  // written. A LIST takes its name unchanged.
  if (section.Type() == "DBFVIEW" && !name.empty() && name.find('.') == std::string::npos)
    name += ".dbf";
  return name;
}

// Whether the file is there; it may still be where the script runs.
bool CheckFileExists(const TCheckedSection& section, const TCheckEnvironment& env,
                     TCheckReport& report) {
  const std::string name = FileOf(section);
  // False without a warning: the name is missing or not yet known, so nobody can say whether the
  // file exists. Callers must not read false as "missing".
  if (name.empty()) return false;
  if (env.FileExists(name)) return true;
  // Last cannot give nullptr here, since FileOf returned a name and takes it from that same line.
  report.Warn(section.Last("FILE")->Line,
              "Datei " + Shown(name) +
                  " fehlt hier (vom aktuellen Verzeichnis aus gesehen); am Einsatzort kann es "
                  "sie geben");
  return false;
}

// The mask of a file box may name a directory; the mask itself need not match.
void CheckMaskDirectory(const TCheckedSection& section, const TCheckEnvironment& env,
                        TCheckReport& report) {
  const TKeyLine* file = section.Last("FILE");
  if (file == nullptr) return;
  const std::string mask = Unquote(file->Value);
  const std::size_t slash = mask.rfind('/');
  // Without a slash the mask belongs to the current directory, and a slash at the very start
  // leaves no directory name to ask for. A name with a reference is not known until the box opens.
  if (slash == std::string::npos || slash == 0 || mask.find("%%") != std::string::npos) return;
  const std::string dir = mask.substr(0, slash);
  if (!env.FileExists(dir))
    report.Warn(file->Line, "Verzeichnis " + Shown(dir) +
                                " fehlt hier (vom aktuellen Verzeichnis aus gesehen); am "
                                "Einsatzort kann es vorhanden sein");
}

void CheckDbfView(const TCheckedSection& section, const TCheckEnvironment& env,
                  TCheckReport& report) {
  std::optional<std::vector<std::string>> fields;
  // The table is asked for its fields only when the file is there; otherwise fields stays empty
  // and the lists are checked without names.
  if (CheckFileExists(section, env, report)) fields = env.TableFields(FileOf(section));
  // Points into fields, which therefore has to outlive both list checks below. A nullptr tells
  // them that the names are unknown, which differs from a table without fields.
  const std::vector<std::string>* known = fields ? &*fields : nullptr;
  CheckSwitch(section, "SORT", "sortiert", report);
  CheckWord(section, "HEADER", report);
  CheckWord(section, "MEMO", report);
  // The last FIELD and the last COND count, so earlier ones are not examined here.
  if (const TKeyLine* field = section.Last("FIELD")) CheckFieldList(*field, known, report);
  if (const TKeyLine* cond = section.Last("COND")) CheckCondList(*cond, known, report);
}

// A code page is any number that iconv converts; others read as 437.
void CheckCodePage(const TCheckedSection& section, TCheckReport& report) {
  const TKeyLine* line = section.Last("CODEPAGE");
  if (line == nullptr) return;
  const int number = ParseNumber(line->Value);
  // TCodePage gives back the number it really uses. If that is the number asked for, the page is
  // known; if it fell back to 437, the two differ and the warning follows. Zero and negative
  // numbers are turned away before one is made.
  if (number > 0 && text::TCodePage(number).Number() == number) return;
  report.Warn(line->Line, "Die Codeseite " + Number(number) +
                              " kennt die C-Bibliothek (iconv) nicht; es gilt 437");
}

}  // namespace

void CheckSection(const TCheckedSection& section, const TCheckEnvironment& env,
                  TCheckReport& report) {
  CheckKeyLines(section, report);
  // For a type that creates no object, a missing NR is nothing to report.
  if (section.Spec->CreatesObject) CheckNr(section, report);
  const std::string_view type = section.Type();
  if (type == "SUBMENU" || type == "SELECTION") CheckEntries(section, report);
  // Quoted keys with a limit are measured whatever the section type; a MaxChars of 0 marks a key
  // without one.
  for (const TKeySpec& key : section.Spec->Keys)
    if (key.Form == TValueForm::Quoted && key.MaxChars != 0) CheckShownLength(section, key, report);
  if (type == "INFO") CheckInfo(section, report);
  if (type == "INPUTBOX") CheckInputBox(section, report);
  if (type == "FILEBOX" || type == "DIRBOX") CheckVar(section, report);
  if (type == "FILEBOX") CheckMaskDirectory(section, env, report);
  // A CONFIRM shows its MSG the way an INFO does, so the same length check applies.
  if (type == "CONFIRM") {
    CheckInfo(section, report);
    // A question may keep its answer nowhere; a VAR it has must name one.
    if (section.Last("VAR") != nullptr) CheckVar(section, report);
  }
  if (type == "DOS") {
    // CLEAR stays switched once set and is checked line by line, while for PAUSE just the last
    // line counts.
    CheckSwitch(section, "CLEAR", "schaltet das Löschen des Bildschirms ab", report);
    CheckWord(section, "PAUSE", report);
  }
  if (type == "BATCH") {
    CheckBatch(section, report);
    CheckWord(section, "STOP", report);
  }
  if (type == "LIST" || type == "DBFVIEW") CheckCodePage(section, report);
  if (type == "LIST") {
    // The result is not needed, as the warning is the whole purpose; CheckDbfView uses it to
    // decide whether to read the table.
    CheckFileExists(section, env, report);
    CheckSwitch(section, "FOLLOW", "folgt der Datei", report);
  }
  if (type == "DBFVIEW") CheckDbfView(section, env, report);
}
