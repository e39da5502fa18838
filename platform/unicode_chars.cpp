/*
 * Answers questions about characters from ICU's data, and folds case by decoding, folding and
 * encoding one character at a time.
 */
#include "platform/unicode_chars.h"

#include <unicode/uchar.h>

#include "platform/text.h"

namespace text {

bool IsTypable(char32_t c) {
  if (!IsScalarValue(c)) return false;
  switch (u_charType(static_cast<UChar32>(c))) {
    case U_CONTROL_CHAR:
    case U_FORMAT_CHAR:
    case U_SURROGATE:
    case U_PRIVATE_USE_CHAR:
    case U_UNASSIGNED:  // non-characters are unassigned too
    case U_LINE_SEPARATOR:
    case U_PARAGRAPH_SEPARATOR:
      return false;
    default:
      return true;
  }
}

int CellWidth(char32_t c) {
  // Skips the lookup for the common low characters; numbers that are no scalar value also count as
  // one cell.
  if (c < 0x1100 || !IsScalarValue(c)) return 1;
  const auto width = static_cast<UEastAsianWidth>(
      u_getIntPropertyValue(static_cast<UChar32>(c), UCHAR_EAST_ASIAN_WIDTH));
  return width == U_EA_WIDE || width == U_EA_FULLWIDTH ? 2 : 1;
}

std::string FoldCase(std::string_view s) {
  std::string out;
  FoldCase(s, out);
  return out;
}

// s must not point into out, which is overwritten while s is read.
void FoldCase(std::string_view s, std::string& out) {
  if (IsAscii(s)) {
    out.assign(s);
    for (char& ch : out)
      if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    return;
  }
  out.clear();
  for (std::size_t pos = 0; pos < s.size();) {
    const char32_t c = DecodeNext(s, pos);
    // A byte that is not valid UTF-8 is folded as its code page 437 character, so out is valid
    // UTF-8.
    AppendUtf8(out,
               static_cast<char32_t>(u_foldCase(static_cast<UChar32>(c), U_FOLD_CASE_DEFAULT)));
  }
}

}  // namespace text
