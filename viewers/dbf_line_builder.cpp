#include "viewers/dbf_line_builder.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>

#include "framework/long_work.h"
#include "platform/text.h"
#include "platform/unicode_chars.h"
#include "viewers/dbf_record_values.h"
#include "viewers/dbf_sort_keys.h"
#include "viewers/dbf_table.h"

namespace {

constexpr std::size_t kSeparatorChars = 3;
// A piece of the work between two polls: this many records at most, and
// no more than about kPieceBytes of them.
constexpr int64_t kPieceRecords = 4096;
constexpr std::size_t kPieceBytes = std::size_t{1} << 20;

int64_t RecordsPerPiece(const TDbfTable& table) {
  const auto byBytes =
      static_cast<int64_t>(kPieceBytes / std::max<std::size_t>(1, table.RecordLength()));
  return std::clamp<int64_t>(byBytes, 1, kPieceRecords);
}

struct TBoundCondition {
  int Index;  // 0 when the table has no such field: its value is empty
  char Op;
  std::string Value;
  // Tested on the raw bytes: in a single-byte code page ASCII bytes stay
  // themselves and every other byte becomes a non-ASCII character, so an
  // ASCII value matches the converted text exactly where it matches the raw.
  bool OnRawBytes;
  // "~": the record's value folded, kept between records.
  std::string Folded = {};
};

// The code pages in which a byte below 128 can be part of another character.
bool IsMultiByte(int codePage) {
  return codePage == 932 || codePage == 936 || codePage == 949 || codePage == 950;
}

// A "~" condition's value is folded once, when it is bound; the record's
// value is folded for each test.
bool Holds(TBoundCondition& c, std::string_view v) {
  if (c.Op == '=') return v == c.Value;
  if (c.Value.empty()) return false;
  if (c.Op == '~') {
    text::FoldCase(v, c.Folded);
    return c.Folded.find(c.Value) != std::string::npos;
  }
  return v.find(c.Value) != std::string_view::npos;
}

TBoundCondition Bind(TDbfTable& table, const TDbfCondition& c) {
  // Folding can turn a character beyond ASCII into an ASCII one (the
  // Kelvin sign into "k"), so "~" always tests the converted text.
  if (c.Op == '~') return {table.FindField(c.FieldName), c.Op, text::FoldCase(c.Value), false};
  const int index = table.FindField(c.FieldName);
  return {index, c.Op, c.Value,
          text::IsAscii(c.Value) && !IsMultiByte(table.CodePage()) && !table.ShowsMemo(index)};
}

// Appends at most n characters of value, padded with blanks to n. Values
// are valid UTF-8 here (raw ASCII, or converted), so a character starts at
// every byte that is not a continuation byte.
// Returns how many bytes of value it appended.
std::size_t AppendCell(std::string& line, std::string_view value, std::size_t n) {
  std::size_t bytes = 0;
  std::size_t chars = 0;
  while (bytes < value.size()) {
    if ((static_cast<unsigned char>(value[bytes]) & 0xC0) != 0x80) {
      if (chars == n) break;
      ++chars;
    }
    ++bytes;
  }
  line.append(value.substr(0, bytes));
  line.append(n - chars, ' ');
  return bytes;
}

// Where a cell's text (without the padding) or a value lies in its line, in
// bytes.
struct TTextSpan {
  std::size_t Start = 0;
  std::size_t Size = 0;
};

// A line of cells: " │ " and the cell before each column, the whole cut at
// 255 characters, and then the first separator dropped. cellOf(j) gives the
// text of column j. spans, where given, gets where the text of each
// column's cell lies (empty for a column the line was cut before): the cell
// SplitCells finds, without its padding.
template <typename CellOf>
void FormatCells(const std::vector<TDbfColumn>& columns, CellOf cellOf, std::string& line,
                 std::vector<TTextSpan>* spans = nullptr) {
  line.clear();
  if (spans != nullptr) spans->assign(columns.size(), {});
  std::size_t chars = 0;
  for (std::size_t j = 0; j < columns.size() && chars < kMaxLineChars; ++j) {
    if (j == 0) {
      chars = kSeparatorChars;  // counted, never written
    } else {
      const std::size_t room = kMaxLineChars - chars;
      const std::string_view sep =
          room >= kSeparatorChars
              ? kColumnSeparator
              : kColumnSeparator.substr(0, text::ByteOffset(kColumnSeparator, room));
      line.append(sep);
      chars += std::min(room, kSeparatorChars);
    }
    const int width = columns[j].Width;
    if (width <= 0 || chars >= kMaxLineChars) continue;
    const std::size_t n = std::min(static_cast<std::size_t>(width), kMaxLineChars - chars);
    const std::size_t start = line.size();
    const std::size_t bytes = AppendCell(line, cellOf(j), n);
    if (spans != nullptr) (*spans)[j] = {start, bytes};
    chars += n;
  }
}

}  // namespace

// Takes the line apart as FormatCells put it together.
void SplitCells(std::string_view line, const std::vector<TDbfColumn>& columns,
                std::vector<std::string_view>& cells) {
  cells.clear();
  std::size_t chars = 0;
  for (std::size_t j = 0; j < columns.size(); ++j) {
    if (j == 0) {
      chars = kSeparatorChars;
    } else if (chars < kMaxLineChars) {
      const std::size_t sep = std::min(kMaxLineChars - chars, kSeparatorChars);
      line.remove_prefix(text::ByteOffset(line, sep));
      chars += sep;
    }
    const int width = columns[j].Width;
    if (width <= 0 || chars >= kMaxLineChars) {
      cells.emplace_back();
      continue;
    }
    const std::size_t n = std::min(static_cast<std::size_t>(width), kMaxLineChars - chars);
    const std::size_t bytes = text::ByteOffset(line, n);
    cells.push_back(line.substr(0, bytes));
    line.remove_prefix(bytes);
    chars += n;
  }
}

namespace {

// The line of the current record.
void FormatLine(const std::vector<TDbfColumn>& columns, TDbfRecordValues& values, std::string& line,
                std::vector<TTextSpan>* spans = nullptr) {
  FormatCells(
      columns,
      [&](std::size_t j) { return values.Column(j, static_cast<std::size_t>(columns[j].Width)); },
      line, spans);
}

// The whole values of the current record, each ended by a NUL byte. spans,
// where given, gets where each value lies; false when a value had to be
// escaped, which then does not stand in the line as it is.
bool ValuesLine(TDbfRecordValues& values, std::string& line,
                std::vector<TTextSpan>* spans = nullptr) {
  line.clear();
  if (spans != nullptr) spans->clear();
  bool asTheyAre = true;
  for (std::size_t j = 0; j < values.ColumnCount(); ++j) {
    const std::string_view v = values.Column(j);
    if (spans != nullptr) spans->push_back({line.size(), v.size()});
    // A plain loop: string_view::find_first_of calls memchr once a character.
    if (std::none_of(v.begin(), v.end(), [](char c) { return c == '\0' || c == kValueEscape; })) {
      line.append(v);
    } else {
      asTheyAre = false;
      for (const char c : v) {
        if (c == '\0' || c == kValueEscape) {
          line += kValueEscape;
          line += static_cast<char>(c + 1);
        } else {
          line += c;
        }
      }
    }
    line += '\0';
  }
  return asTheyAre;
}

// The current record's line of the form asked for; spans as in FormatCells
// or ValuesLine, and false where they do not hold.
bool MakeLine(TDbfLineForm form, const std::vector<TDbfColumn>& columns, TDbfRecordValues& values,
              std::string& line, std::vector<TTextSpan>* spans = nullptr) {
  if (form == TDbfLineForm::Values) return ValuesLine(values, line, spans);
  FormatLine(columns, values, line, spans);
  return true;
}

// The table's spelling of a column's field: the exact name, else a name
// that differs only in case, else the name as the column gives it.
std::string_view ShownFieldName(const TDbfTable& table, const std::string& name) {
  const std::string folded = text::FoldCase(name);
  const TDbfField* sameButCase = nullptr;
  for (const TDbfField& f : table.FieldList()) {
    if (f.Name == name) return f.Name;
    if (sameButCase == nullptr && text::FoldCase(f.Name) == folded) sameButCase = &f;
  }
  return sameButCase != nullptr ? std::string_view(sameButCase->Name) : std::string_view(name);
}

}  // namespace

TDbfBuildResult ForEachDbfRecord(TDbfTable& table, const std::vector<TDbfColumn>& columns,
                                 const std::vector<TDbfCondition>& conditions,
                                 const std::function<bool(TDbfRecordValues&)>& visit,
                                 TLongWork* work) {
  std::vector<TBoundCondition> bound;
  bound.reserve(conditions.size());
  for (const TDbfCondition& c : conditions) bound.push_back(Bind(table, c));

  TDbfRecordValues values(table, columns);
  const int64_t piece = RecordsPerPiece(table);
  int64_t read = 0;
  for (bool more = table.HasRecord(); more; table.Next(), more = !table.Eof()) {
    if (work != nullptr && read > 0 && read % piece == 0 &&
        !work->Poll(static_cast<uint64_t>(read), static_cast<uint64_t>(table.RecordCount())))
      return TDbfBuildResult::Cancelled;
    ++read;
    bool passed = true;
    for (TBoundCondition& c : bound) {
      const std::string_view v = c.Index == 0   ? std::string_view()
                                 : c.OnRawBytes ? table.RawField(c.Index)
                                                : values.Field(c.Index);
      if (!Holds(c, v)) {
        passed = false;
        break;
      }
    }
    if (!passed) continue;
    // What cannot be made ends the work as a full budget does.
    try {
      if (!visit(values)) return TDbfBuildResult::Complete;
    } catch (const std::bad_alloc&) {
      return TDbfBuildResult::OutOfMemory;
    }
  }
  return table.Status() > 0 ? TDbfBuildResult::ReadError : TDbfBuildResult::Complete;
}

TDbfBuildResult ForEachDbfLine(TDbfTable& table, const std::vector<TDbfColumn>& columns,
                               const std::vector<TDbfCondition>& conditions, TDbfLineForm form,
                               const std::function<bool(std::string_view)>& visit,
                               TLongWork* work) {
  std::string line;
  line.reserve(kMaxLineChars * 4);
  const auto makeLine = [&](TDbfRecordValues& values) {
    MakeLine(form, columns, values, line);
    return visit(line);
  };
  return ForEachDbfRecord(table, columns, conditions, makeLine, work);
}

TDbfBuildResult BuildDbfLines(TDbfTable& table, const std::vector<TDbfColumn>& columns,
                              const std::vector<TDbfCondition>& conditions, TDbfOrder order,
                              std::size_t memoryBudget, TDbfLines& lines, TLongWork* work,
                              TDbfLineForm form) {
  const std::unique_ptr<TDbfSortKeys> keys =
      order == TDbfOrder::German ? std::make_unique<TDbfSortKeys>(form, columns) : nullptr;
  bool full = false;
  std::string line;
  line.reserve(kMaxLineChars * 4);
  // A line hands its cells or values to its key as it is made.
  std::vector<TTextSpan> spans;
  std::vector<std::string_view> texts;
  const auto makeKey = [&](bool spansHold) {
    if (!spansHold) {
      keys->Make(line);
      return;
    }
    texts.clear();
    for (const TTextSpan& s : spans)
      texts.push_back(std::string_view(line).substr(s.Start, s.Size));
    keys->MakeOfTexts(texts);
  };
  // The budget is an estimate: an allocation that fails all the same ends
  // the list as the budget does, with the lines built so far. The key goes
  // first: a key without its line is never read.
  const auto keep = [&](TDbfRecordValues& values) {
    try {
      const bool spansHold = MakeLine(form, columns, values, line, keys ? &spans : nullptr);
      if (keys) makeKey(spansHold);
      const std::size_t keyMemory = keys ? keys->MemoryAfterAdding() : 0;
      if (lines.MemoryAfterAdding(line.size()) + keyMemory > memoryBudget) {
        full = true;
        return false;
      }
      if (keys) keys->Add();
      lines.Add(line);
    } catch (const std::bad_alloc&) {
      full = true;
      return false;
    }
    return true;
  };
  TDbfBuildResult result = ForEachDbfRecord(table, columns, conditions, keep, work);
  if (full) result = TDbfBuildResult::OutOfMemory;
  const TDbfLines::TGoOn goOn = [&] {
    const auto count = static_cast<uint64_t>(lines.Count());
    return work == nullptr || work->Poll(count, count);
  };
  bool sorted = true;
  bool sortFit = true;
  if (order == TDbfOrder::Bytes) sorted = lines.SortUnique(goOn);
  if (keys) {
    // German order makes whole keys for lines whose cut keys tie; when they
    // do not fit, the lines are left as they were, in the records' order.
    try {
      sorted = keys->SortUnique(lines, goOn);
    } catch (const std::bad_alloc&) {
      sorted = false;
      sortFit = false;
    }
  }
  // Lines of an incomplete list stay the first ones in the records' order,
  // as its message says.
  if (!sorted && result == TDbfBuildResult::Complete)
    result = sortFit ? TDbfBuildResult::Unsorted : TDbfBuildResult::UnsortedNoMemory;
  return result;
}

std::string MissingRecordsText(const TDbfTable& table, std::string_view name) {
  const int64_t announced = table.AnnouncedRecords();
  const int64_t held = table.RecordCount();
  if (held >= announced) return {};
  const std::string records = announced == 1 ? " Satz" : " Sätze";
  return std::string(name) + ": der Kopf nennt " +
         text::GroupedNumber(static_cast<std::size_t>(announced)) + records +
         ", die Datei enthält " + text::GroupedNumber(static_cast<std::size_t>(held)) + ".";
}

std::vector<TDbfColumn> AllFieldColumns(const TDbfTable& table) {
  std::vector<TDbfColumn> columns;
  columns.reserve(table.FieldList().size());
  int number = 0;
  for (const TDbfField& f : table.FieldList()) columns.push_back({f.Name, f.Len, ++number});
  return columns;
}

void UnescapeValue(std::string_view raw, std::string& value) {
  value.clear();
  for (std::size_t i = 0; i < raw.size(); ++i)
    value +=
        raw[i] == kValueEscape && i + 1 < raw.size() ? static_cast<char>(raw[++i] - 1) : raw[i];
}

void SplitValues(std::string_view line, std::vector<std::string>& values) {
  std::size_t n = 0;
  for (std::size_t end = line.find('\0'); end != std::string_view::npos; end = line.find('\0')) {
    if (values.size() == n) values.emplace_back();
    std::string& value = values[n++];
    const std::string_view raw = line.substr(0, end);
    if (raw.find(kValueEscape) == std::string_view::npos)
      value.assign(raw);
    else
      UnescapeValue(raw, value);
    line.remove_prefix(end + 1);
  }
  values.resize(n);
}

std::vector<std::string> ColumnTitles(const TDbfTable& table,
                                      const std::vector<TDbfColumn>& columns) {
  std::vector<std::string> titles;
  titles.reserve(columns.size());
  for (const TDbfColumn& c : columns) titles.emplace_back(ShownFieldName(table, c.Name));
  return titles;
}

std::string DbfHeaderLine(const TDbfTable& table, const std::vector<TDbfColumn>& columns) {
  std::string line;
  FormatCells(
      columns, [&](std::size_t j) { return ShownFieldName(table, columns[j].Name); }, line);
  return line;
}

std::string IncompleteText(TDbfBuildResult result, std::string_view name, std::size_t lineCount) {
  std::string shown(name);
  switch (result) {
    case TDbfBuildResult::Complete:
      return {};
    case TDbfBuildResult::OutOfMemory:
      return "Die Liste von " + shown +
             " ist unvollständig: nicht alle Sätze passen in den Speicher.";
    case TDbfBuildResult::ReadError:
      return "Die Liste von " + shown +
             " ist unvollständig: die Datei ließ sich nicht bis zum Ende lesen.";
    case TDbfBuildResult::Cancelled:
      if (lineCount == 1) return "Abgebrochen: nur der erste Satz wird angezeigt.";
      return "Abgebrochen: nur die ersten " + text::GroupedNumber(lineCount) +
             " Sätze werden angezeigt.";
    case TDbfBuildResult::Unsorted:
      return "Abgebrochen: die Sätze von " + shown +
             " stehen unsortiert, in der Reihenfolge der Tabelle.";
    case TDbfBuildResult::UnsortedNoMemory:
      return "Die Sätze von " + shown +
             " stehen unsortiert, in der Reihenfolge der Tabelle: zum Sortieren reicht der "
             "Speicher nicht.";
  }
  return {};
}
