/*
 * Walks the comma-separated items of FIELD and COND in order and warns where the view stops
 * reading, cuts a name or value, or finds no such field. An item that cannot be read goes to
 * ReportEnd and ends the walk, because the view ends its list there too. Names pass through
 * CheckQuotedPart and then CheckFieldName, which compares them with the table's fields if the
 * caller has them. The two list checks share no state; what they find goes into the caller's
 * report.
 */
#include "app/checker/dbf_text_checks.h"

#include <algorithm>

#include "app/checker/value_checks.h"
#include "platform/text.h"
#include "script/text_tools.h"
#include "viewers/dbf_columns.h"
#include "viewers/dbf_line_builder.h"

namespace {

// The first column's separator is counted, never written.
constexpr int kMaxShownChars = static_cast<int>(kMaxLineChars) - kColumnSeparatorChars;

// A text with "%%" gets its final form when the object runs, so the checks that ask here leave it
// unjudged.
bool HasVarRef(std::string_view s) { return s.find("%%") != std::string_view::npos; }

// A list ends at an item the view does not take. An empty item is worth a
// word only when more follows it.
void ReportEnd(const TKeyLine& line, const std::vector<std::string>& items, std::size_t k,
               const std::string& reason, TCheckReport& report) {
  // The search starts behind item k. Callers pass an index inside the list, so k + 1 is at most
  // the end.
  const bool more = std::any_of(items.begin() + static_cast<std::ptrdiff_t>(k) + 1, items.end(),
                                [](const std::string& item) { return !item.empty(); });
  // An empty reason stands for an empty item. With A,,B the item at k = 1 is reported because B
  // follows; an empty item with nothing but empty ones behind it stays silent. An item with a
  // reason is reported even as the last one.
  if (reason.empty() && !more) return;
  std::string text =
      line.Key + ": " + (reason.empty() ? "ein leerer Eintrag" : reason) + "; die Liste endet hier";
  if (more) text += ", was danach steht, wird nicht gelesen";
  // A FIELD list that ends at its first item has yielded no column at all.
  if (k == 0 && line.Key == "FIELD") text += " (die Ansicht hat keine Spalten)";
  report.Warn(line.Line, text);
}

// A field name as the view looks it up: cut to 10 characters, compared
// exactly with the table's names.
void CheckFieldName(const TKeyLine& line, const std::string& name,
                    const std::vector<std::string>* tableFields, std::string_view missing,
                    TCheckReport& report) {
  // The cut name is the one looked up below, so a long name can bring two warnings: one for the
  // cut and one for the missing field.
  const std::string used = text::CutChars(name, kDbfNameChars);
  if (used != name)
    report.Warn(line.Line, "Der Feldname " + Shown(name) + " ist länger als " +
                               std::to_string(kDbfNameChars) + " Zeichen; es gilt " + Shown(used));
  // A null tableFields means the table's names are not known; then just the length is checked.
  if (tableFields == nullptr || used.empty() ||
      std::find(tableFields->begin(), tableFields->end(), used) != tableFields->end())
    return;
  std::string names;
  for (const std::string& f : *tableFields) names += (names.empty() ? "" : ", ") + f;
  report.Warn(line.Line, "Die Tabelle hat kein Feld " + Shown(used) + " (ihre Felder: " + names +
                             "); " + std::string(missing));
}

}  // namespace

void CheckFieldList(const TKeyLine& field, const std::vector<std::string>* tableFields,
                    TCheckReport& report) {
  const std::vector<std::string> items = SplitAt(field.Value, ',');
  int lineChars = 0;
  for (std::size_t k = 0; k < items.size(); ++k) {
    const std::string& item = items[k];
    if (item.empty()) return ReportEnd(field, items, k, "", report);
    // Skipped before the colon test, since the variable may bring the colon and the width with it.
    // The item adds nothing to lineChars.
    if (HasVarRef(item)) continue;
    const std::size_t colon = item.find(':');
    if (colon == std::string::npos)
      return ReportEnd(field, items, k, Shown(item) + " hat keinen Doppelpunkt vor der Breite",
                       report);
    const std::string_view written = std::string_view(item).substr(0, colon);
    // The size includes both quotes, so "A" with its three characters is the shortest name that
    // passes.
    if (written.size() < 3)
      return ReportEnd(
          field, items, k,
          "der Name " + Shown(written) + " ist mit Anführungszeichen kürzer als drei Zeichen",
          report);
    if (k == kMaxColumns) {
      report.Warn(field.Line, "FIELD: mehr als " + std::to_string(kMaxColumns) +
                                  " Spalten; die übrigen werden nicht gezeigt");
      return;
    }
    CheckFieldName(field, CheckQuotedPart(field.Line, "Der Feldname", written, report), tableFields,
                   "die Spalte bleibt leer", report);
    // The text behind the first colon is the width.
    const int width =
        CheckNumberText(field.Line, "Die Breite", std::string_view(item).substr(colon + 1), report);
    if (width < 0)
      report.Warn(field.Line, "Die Breite " + std::to_string(width) + " lässt die Spalte leer");
    // A negative width adds 0, but the column's separator still counts.
    lineChars += std::max(width, 0) + kColumnSeparatorChars;
  }
  // One separator is taken off both sides. Widths 10 and 20 add up to 30 plus two separators, of
  // which 30 plus one are written, and that is held against kMaxShownChars.
  if (lineChars - kColumnSeparatorChars > kMaxShownChars)
    report.Warn(field.Line, "FIELD: die Spalten sind mit ihren Trennern breiter als " +
                                std::to_string(kMaxShownChars) +
                                " Zeichen; die Zeilen werden dort abgeschnitten");
}

void CheckCondList(const TKeyLine& cond, const std::vector<std::string>* tableFields,
                   TCheckReport& report) {
  const std::vector<std::string> items = SplitAt(cond.Value, ',');
  for (std::size_t k = 0; k < items.size(); ++k) {
    const std::string& item = items[k];
    if (item.empty()) return ReportEnd(cond, items, k, "", report);
    const std::size_t dollar = item.find('$');
    const std::size_t equals = item.find('=');
    const std::size_t tilde = item.find('~');
    // One of the three operators is enough to go on; an item without any ends the list.
    if (dollar == std::string::npos && equals == std::string::npos && tilde == std::string::npos)
      return ReportEnd(cond, items, k, Shown(item) + " hat weder =, $ noch ~", report);
    // k counts from 0, so this is the first condition beyond the limit. It is reported once, and
    // nothing behind it is looked at.
    if (k == kMaxConditions) {
      report.Warn(cond.Line, "COND: mehr als " + std::to_string(kMaxConditions) +
                                 " Bedingungen; die übrigen gelten nicht");
      return;
    }
    // The operator is chosen by rank, not by position: $ before =, and = before ~. A=B$C is
    // therefore split at the $, into A=B and C.
    const char op = dollar != std::string::npos ? '$' : (equals != std::string::npos ? '=' : '~');
    if (dollar != std::string::npos && equals != std::string::npos)
      report.Warn(cond.Line, Shown(item) +
                                 " enthält = und $; es gilt $ (enthält), geteilt am "
                                 "ersten $");
    else if (op != '~' && tilde != std::string::npos)
      report.Warn(cond.Line, Shown(item) + " enthält ~ und " + std::string(1, op) + "; es gilt " +
                                 std::string(1, op) + ", das ~ gehört zum Text");
    // Each find gave the first place of its character, so A=B=C has the name A and the value B=C.
    const std::size_t at = op == '$' ? dollar : (op == '=' ? equals : tilde);
    const std::string_view view(item);
    CheckFieldName(cond, CheckQuotedPart(cond.Line, "Der Feldname", view.substr(0, at), report),
                   tableFields, "die Bedingung liest dort einen leeren Wert", report);
    const std::string value = CheckQuotedPart(cond.Line, "Der Wert", view.substr(at + 1), report);
    // The length and emptiness of such a value are known when the view runs, not here.
    if (HasVarRef(value)) continue;
    // An empty value behind = is left without a warning, unlike one behind $ or ~.
    if (op != '=' && value.empty())
      report.Warn(cond.Line, Shown(item) + ": " + std::string(1, op) +
                                 " mit leerem Wert trifft nie zu; die Ansicht "
                                 "bleibt leer");
    if (text::CharCount(value) > kDbfNameChars)
      report.Warn(cond.Line, "Der Wert " + Shown(value) + " ist länger als " +
                                 std::to_string(kDbfNameChars) +
                                 " Zeichen; verglichen wird nur mit " +
                                 Shown(text::CutChars(value, kDbfNameChars)));
  }
}
