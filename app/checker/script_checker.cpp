/*
 * Reads script bytes into sections of known type and key, and warns on the way about lines that
 * the loader skips or takes differently. CheckScriptText then checks each section by itself and
 * finally the objects together, which needs the complete list of sections. All steps add to one
 * report, which is sorted by line at the end.
 */
#include "app/checker/script_checker.h"

#include <algorithm>

#include "app/checker/checked_section.h"
#include "app/checker/object_checks.h"
#include "app/checker/value_checks.h"
#include "app/program_sections.h"
#include "platform/text.h"
#include "script/line_reader.h"
#include "script/loader.h"
#include "script/text_tools.h"

namespace {

constexpr std::string_view kObjectKey = "OBJECT";
constexpr std::string_view kEndLine = "END";

// Drops tabs anywhere in the text. The result serves to recognise a word that a tab has spoilt; it
// does not replace what was read.
std::string WithoutTabs(std::string_view s) {
  std::string out(s);
  out.erase(std::remove(out.begin(), out.end(), '\t'), out.end());
  return out;
}

std::string Number(int n) { return std::to_string(n); }

void WarnTab(int line, std::string_view word, std::string_view consequence, TCheckReport& report) {
  report.Warn(line, "Tabulator vor oder nach " + std::string(word) +
                        ": ein Tabulator ist kein Leerzeichen, " + std::string(consequence));
}

// One line of a section, as the section reader gets it.
void TakeKeyLine(TCheckedSection& section, int line, const std::string& key,
                 const std::string& value, TCheckReport& report) {
  // A line without a key may be an END with a tab beside it, which does not close the section.
  // Other lines without a key pass in silence.
  if (key.empty()) {
    if (WithoutTabs(value) == kEndLine)
      WarnTab(line, kEndLine, "so endet der Abschnitt hier nicht", report);
    return;
  }
  // Tested before the key table, so that a missing END gets this warning and not the one about an
  // unknown key.
  if (key == kObjectKey) {
    report.Warn(line, "OBJECT=" + value + " steht im Abschnitt aus Zeile " + Number(section.Line) +
                          ", dem das END fehlt: es beginnt keinen neuen Abschnitt, seine Zeilen "
                          "gehören zum Abschnitt davor");
    return;
  }
  if (FindKey(*section.Spec, key) != nullptr) {
    // Later checks use the result of FindKey for these lines without testing it, so unknown keys
    // must stay out of Keys.
    section.Keys.push_back({line, key, value});
    return;
  }
  const std::string bare = WithoutTabs(key);
  // The tab is to blame only if the key had one and is known without it.
  if (bare != key && FindKey(*section.Spec, bare) != nullptr)
    WarnTab(line, bare, "so wird " + bare + " nicht erkannt", report);
  else
    report.Warn(line, "Den Schlüssel " + Shown(bare) + " gibt es bei " +
                          std::string(section.Type()) + " nicht; die Zeile wird übergangen");
}

// The program's section types; built once, it is only read.
const TSectionTable& Sections() {
  // Sections keep pointers to the specs found here, so the table has to live as long as they do;
  // as a static it does.
  static const TSectionTable table = ProgramSectionTable();
  return table;
}

// The loader's walk over the sections: only OBJECT lines count outside
// sections, and a type that is not in the table is skipped.
std::vector<TCheckedSection> ReadSections(TScriptReader& reader, TCheckReport& report) {
  std::vector<TCheckedSection> sections;
  while (!reader.AtEnd()) {
    const std::string line = reader.ReadScriptLine();
    // Taken before ReadSectionLines moves the reader on, so it is the number of the OBJECT line.
    const int number = reader.LineNumber();
    const std::string key = LeftOf(line, '=');
    if (key != kObjectKey) {
      if (WithoutTabs(key) == kObjectKey)
        WarnTab(number, kObjectKey, "so wird der Abschnitt nicht erkannt", report);
      continue;
    }
    const std::string type = RightOf(line, '=');
    const TSectionSpec* spec = Sections().FindSpec(type);
    if (spec == nullptr) {
      if (Sections().FindSpec(WithoutTabs(type)) != nullptr)
        WarnTab(number, WithoutTabs(type), "so wird der Abschnitt nicht erkannt", report);
      else
        report.Warn(number, "Einen Abschnittstyp " + Shown(type) +
                                " gibt es nicht; der Abschnitt wird übersprungen");
      // The lines of the skipped section run through this same loop, where a further OBJECT line
      // is noticed again.
      continue;
    }
    TCheckedSection section{number, spec, {}};
    ReadSectionLines(reader, [&](std::string_view k, std::string_view v) {
      // Asked inside the callback, while the reader still stands at the line just delivered.
      const int at = reader.LineNumber();
      if (reader.LastLineWasCut())
        report.Warn(at, "Die Zeile ist länger als " + std::to_string(text::kMaxChars) +
                            " Zeichen; der Rest fällt weg");
      TakeKeyLine(section, at, std::string(k), std::string(v), report);
    });
    // Kept even when no key was known, so that a missing NR can still be reported.
    sections.push_back(std::move(section));
  }
  return sections;
}

}  // namespace

std::vector<TCheckWarning> CheckScriptText(std::string_view bytes, const TCheckEnvironment& env) {
  TCheckReport report;
  TScriptReader reader = OpenScriptText(bytes);
  const std::vector<TCheckedSection> sections = ReadSections(reader, report);
  for (const TCheckedSection& section : sections) CheckSection(section, env, report);
  CheckObjects(sections, report);
  return report.InLineOrder();
}
