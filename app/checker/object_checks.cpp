/*
 * Works out which section ends up in which object slot and checks calls and variables against that
 * picture. CheckObjects fills the slots first, because the later steps read them. Calls and
 * variable uses are checked in all sections, replaced ones included, while self-calls and variable
 * setters are looked for just in sections that hold a slot. Slots and setters keep pointers into
 * the caller's vector, so it must not change while the checks run.
 */
#include "app/checker/object_checks.h"

#include <array>
#include <set>
#include <string>

#include "app/checker/value_checks.h"
#include "dialogs/input_box.h"
#include "script/loader.h"
#include "script/script_object.h"
#include "script/text_tools.h"
#include "script/variables.h"

namespace {

using TSlots = std::array<const TCheckedSection*, kObjectSlots>;

// Goes before each index into the slots: a negative number cast to size_t would become a huge
// index.
bool InRange(int n) { return n >= 0 && n < kObjectSlots; }

std::string Number(int n) { return std::to_string(n); }

// A SELECTION without entries creates nothing and replaces nothing.
bool CreatesObject(const TCheckedSection& section) {
  if (!section.Spec->CreatesObject) return false;
  return section.Type() != "SELECTION" || section.Last("ENTRY") != nullptr;
}

// The slots as the loader fills them: a later section replaces an earlier one.
TSlots FillSlots(const std::vector<TCheckedSection>& sections, TCheckReport& report) {
  // The braces set every slot to nullptr, which means "no object" in the checks below.
  TSlots slots{};
  for (const TCheckedSection& section : sections) {
    const TKeyLine* nr = section.Last("NR");
    if (nr == nullptr || !CreatesObject(section)) continue;
    const int n = ParseNumber(nr->Value);
    // Such a number fills no slot and gets no warning here; CheckNr looks at the range of NR.
    if (!InRange(n)) continue;
    auto& slot = slots[static_cast<std::size_t>(n)];
    if (slot != nullptr)
      report.Warn(nr->Line, "NR " + Number(n) + " hat schon der Abschnitt aus Zeile " +
                                Number(slot->Line) + "; dieses Objekt ersetzt das frühere");
    slot = &section;
  }
  return slots;
}

// Line is where a warning about the call belongs. Number is taken as parsed and may lie outside
// the slots, so users test it with InRange before they index.
struct TCall {
  int Line = 0;
  int Number = 0;
};

// The most items of the key that count; 0 for no limit.
std::size_t MaxItemsOf(const TCheckedSection& section, std::string_view key) {
  const TKeySpec* spec = FindKey(*section.Spec, key);
  return spec != nullptr ? spec->MaxItems : 0;
}

// The objects that a section runs: its entries, or its batch list.
std::vector<TCall> CallsOf(const TCheckedSection& section) {
  std::vector<TCall> calls;
  const std::size_t maxEntries = MaxItemsOf(section, "ENTRY");
  for (const TKeyLine* entry : section.All("ENTRY")) {
    // Entries beyond the limit run nothing, so they are not calls; a limit of 0 lets all of them
    // through.
    if (calls.size() == maxEntries && maxEntries != 0) break;
    calls.push_back({entry->Line, ReadEntry(entry->Value).Number});
  }
  if (section.Type() == "BATCH")
    if (const TKeyLine* cmd = section.Last("CMD"))
      for (const std::string& item : SplitAt(cmd->Value, ',')) {
        // An empty item ends the batch: 3,,7 yields a call of 3 and none of 7.
        if (item.empty() || calls.size() == MaxItemsOf(section, "CMD")) break;
        calls.push_back({cmd->Line, ParseNumber(item)});
      }
  return calls;
}

void CheckCalls(const std::vector<TCheckedSection>& sections, const TSlots& slots,
                TCheckReport& report) {
  for (const TCheckedSection& section : sections)
    for (const TCall& call : CallsOf(section)) {
      const std::string who = section.Type() == "BATCH" ? "Die BATCH nennt" : "ENTRY ruft";
      // The range is tested first because the next branch uses the number as an index.
      if (!InRange(call.Number))
        report.Warn(call.Line, who + " Objekt " + Number(call.Number) +
                                   ", eine Nummer außerhalb von 0 bis " + Number(kObjectSlots - 1) +
                                   "; das tut nichts");
      else if (slots[static_cast<std::size_t>(call.Number)] == nullptr)
        report.Warn(call.Line, who + " Objekt " + Number(call.Number) +
                                   ", das das Skript nicht anlegt; das tut nichts");
    }
}

// Depth-first search for a way from one object back to the first one.
bool FindWayBack(const TSlots& slots, int from, int target, std::vector<int>& way,
                 std::set<int>& seen) {
  // The slot of from must be filled; the first caller and the test below see to that. On success
  // way holds the whole path, on failure it is back as it was on entry. Since a number enters seen
  // once, the search ends even in loops that miss the target.
  for (const TCall& call : CallsOf(*slots[static_cast<std::size_t>(from)])) {
    if (!InRange(call.Number) || slots[static_cast<std::size_t>(call.Number)] == nullptr) continue;
    // Must come before the look into seen, which holds the start from the beginning; the other way
    // round no loop would be found.
    if (call.Number == target) {
      way.push_back(target);
      return true;
    }
    // An object seen before is either on the current way or has already led nowhere, so a second
    // visit could add nothing.
    if (!seen.insert(call.Number).second) continue;
    way.push_back(call.Number);
    if (FindWayBack(slots, call.Number, target, way, seen)) return true;
    // Takes the dead end off again, so that the reported path names just the objects of the loop.
    way.pop_back();
  }
  return false;
}

// Searches afresh for each object. If 1 and 2 call each other, both are reported, as 1 → 2 → 1 and
// 2 → 1 → 2. An object that merely calls into the loop is not.
void CheckSelfCalls(const TSlots& slots, TCheckReport& report) {
  for (int n = 0; n < kObjectSlots; ++n) {
    const TCheckedSection* section = slots[static_cast<std::size_t>(n)];
    if (section == nullptr) continue;
    std::vector<int> way{n};
    std::set<int> seen{n};
    if (!FindWayBack(slots, n, n, way, seen)) continue;
    std::string path;
    for (const int step : way) path += (path.empty() ? "" : " → ") + Number(step);
    report.Warn(section->Line, std::string(section->Type()) + " " + Number(n) +
                                   " ruft sich selbst auf (" + path +
                                   "); beim Ausführen wird das abgelehnt");
  }
}

// What the objects store in the variables.
struct TVarSetters {
  // Indexed by variable number; nullptr means that no object sets the variable.
  std::array<const TCheckedSection*, TVariables::kCount> Any{};
  // Kept apart from Any, so that another object setting the same variable does not hide the input
  // box.
  std::array<const TCheckedSection*, TVariables::kCount> FreeText{};
};

// An input box of free text: a value that may hold any character.
bool TakesFreeText(const TCheckedSection& section) {
  if (section.Type() != "INPUTBOX") return false;
  const TKeyLine* type = section.Last("TYPE");
  const TFieldType field = FieldTypeOf(type != nullptr ? type->Value : "");
  return field.Kind == TFieldKind::String && field.VarKind == TVarKind::Text;
}

// Goes through the slots rather than the sections, because a replaced section stores nothing. If
// slots 3 and 7 set the same variable, the one in slot 7 is kept.
TVarSetters FindSetters(const TSlots& slots) {
  TVarSetters setters;
  for (const TCheckedSection* section : slots) {
    if (section == nullptr) continue;
    const TKeyLine* var = section->Last("VAR");
    if (var == nullptr) continue;
    const int n = ParseNumber(var->Value);
    if (!TVariables::InRange(n)) continue;
    setters.Any[static_cast<std::size_t>(n)] = section;
    if (TakesFreeText(*section)) setters.FreeText[static_cast<std::size_t>(n)] = section;
  }
  return setters;
}

void CheckVarUses(const std::vector<TCheckedSection>& sections, const TVarSetters& setters,
                  TCheckReport& report) {
  for (const TCheckedSection& section : sections)
    for (const TKeyLine& line : section.Keys) {
      // FindKey cannot return nullptr here: TakeKeyLine puts a line into Keys only after finding
      // its key in the same Spec.
      if (!FindKey(*section.Spec, line.Key)->ExpandsVars) continue;
      // Made anew for each line: a variable used twice in one line is reported once, but again in
      // the next line that uses it.
      std::set<int> told;
      for (const TVarRef& ref : FindVarRefs(line.Value)) {
        if (!told.insert(ref.Number).second) continue;
        if (!TVariables::InRange(ref.Number)) {
          report.Warn(line.Line, ref.Written + " nennt keine Variable (0 bis " +
                                     Number(TVariables::kCount - 1) +
                                     "); es wird nichts eingesetzt");
          continue;
        }
        const auto i = static_cast<std::size_t>(ref.Number);
        // Any is filled wherever FreeText is, so a variable without a setter cannot be free text
        // as well.
        if (setters.Any[i] == nullptr) {
          report.Warn(line.Line, "Variable " + Number(ref.Number) + " (" + ref.Written +
                                     ") setzt kein Objekt des Skripts; sie bleibt leer");
        } else if (section.Type() == "DOS" && setters.FreeText[i] != nullptr) {
          report.Warn(line.Line,
                      ref.Written + " ist freier Text (INPUTBOX aus Zeile " +
                          Number(setters.FreeText[i]->Line) +
                          ") und geht ungeschützt in den Befehl: wer ihn tippt, kann jeden "
                          "Befehl ausführen; für Namen TYPE FILE, PATH oder FILEMASK nehmen");
        }
      }
    }
}

}  // namespace

void CheckObjects(const std::vector<TCheckedSection>& sections, TCheckReport& report) {
  // Also reports numbers used twice, so it should run once per script.
  const TSlots slots = FillSlots(sections, report);
  CheckCalls(sections, slots, report);
  CheckSelfCalls(slots, report);
  CheckVarUses(sections, FindSetters(slots), report);
}
