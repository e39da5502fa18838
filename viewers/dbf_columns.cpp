#include "viewers/dbf_columns.h"

#include <cstdint>

#include "platform/text.h"
#include "script/text_tools.h"

namespace {

std::string Cut10(std::string_view s) { return text::CutChars(s, kDbfNameChars); }

}  // namespace

// A FIELD text whose last item fills it to its 255th character has no
// comma behind that item, and FieldOf then hands out that item for every
// number beyond: the list ends at 35 columns in any case.
TDbfColumns ParseColumns(std::string_view fieldList) {
  TDbfColumns result;
  for (int n = 1; n <= kMaxColumns; ++n) {
    const std::string item = FieldOf(fieldList, static_cast<uint8_t>(n), ',');
    std::string name = LeftOf(item, ':');
    if (!name.empty()) name = Unquote(name);
    const int width = ParseNumber(RightOf(item, ':'));
    result.TotalWidth += width + kColumnSeparatorChars;
    if (name.empty()) return result;
    result.Columns.push_back({Cut10(name), width});
  }
  result.TotalWidth += kColumnSeparatorChars;
  return result;
}

std::vector<TDbfCondition> ParseConditions(std::string_view condList) {
  std::vector<TDbfCondition> result;
  for (int n = 1; n <= kMaxConditions; ++n) {
    const std::string item = FieldOf(condList, static_cast<uint8_t>(n), ',');
    char op = ' ';
    if (item.find('=') != std::string::npos) op = '=';
    if (item.find('$') != std::string::npos) op = '$';
    if (op == ' ' && item.find('~') != std::string::npos) op = '~';
    if (op == ' ') break;
    result.push_back({Cut10(Unquote(LeftOf(item, op))), op, Cut10(Unquote(RightOf(item, op)))});
  }
  return result;
}
