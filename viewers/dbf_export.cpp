#include "viewers/dbf_export.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "viewers/dbf_line_builder.h"
#include "viewers/dbf_record_values.h"

namespace {

// What a byte asks of each form: one lookup a byte finds, for a whole
// value, whether it can be copied as it is.
constexpr uint8_t kCsvQuoted = 1;   // the value goes in quotes
constexpr uint8_t kCsvDoubled = 2;  // the byte is written twice, in quotes
constexpr uint8_t kTsvEscaped = 4;  // the byte is written as an escape
constexpr uint8_t kJsonEscaped = 8;
constexpr uint8_t kLineEscape = 16;  // marks an escaped byte of a values line

constexpr std::array<uint8_t, 256> ByteClasses() {
  std::array<uint8_t, 256> classes{};
  for (int b = 0; b < 0x20; ++b) classes[static_cast<std::size_t>(b)] = kJsonEscaped;
  for (const char c : {',', '"', '\r', '\n'}) classes[static_cast<unsigned char>(c)] |= kCsvQuoted;
  for (const char c : {'\t', '\n', '\r', '\\'})
    classes[static_cast<unsigned char>(c)] |= kTsvEscaped;
  for (const char c : {'"', '\\'}) classes[static_cast<unsigned char>(c)] |= kJsonEscaped;
  classes[static_cast<unsigned char>('"')] |= kCsvDoubled;
  classes[static_cast<unsigned char>(kValueEscape)] |= kLineEscape;
  return classes;
}

constexpr std::array<uint8_t, 256> kByteClasses = ByteClasses();

uint8_t ClassesOf(std::string_view v) {
  uint8_t classes = 0;
  for (const char c : v) classes |= kByteClasses[static_cast<unsigned char>(c)];
  return classes;
}

// Calls each(value, classes) for every value of a line of values: a view
// into the line, or for a value with escaped bytes its bytes restored.
template <typename Each>
void ForEachValue(std::string_view line, Each each) {
  std::string restored;
  while (!line.empty()) {
    const auto* end = static_cast<const char*>(std::memchr(line.data(), '\0', line.size()));
    std::string_view v = line.substr(0, end != nullptr ? end - line.data() : line.size());
    line.remove_prefix(std::min(line.size(), v.size() + 1));
    uint8_t classes = ClassesOf(v);
    if ((classes & kLineEscape) != 0) {
      UnescapeValue(v, restored);
      v = restored;
      classes = ClassesOf(v);
    }
    each(v, classes);
  }
}

// The same for the columns' values of a record.
template <typename Each>
void ForEachValue(TDbfRecordValues& values, Each each) {
  for (std::size_t j = 0; j < values.ColumnCount(); ++j) {
    const std::string_view v = values.Column(j);
    each(v, ClassesOf(v));
  }
}

void AppendCsvValue(std::string& out, std::string_view v, uint8_t classes) {
  if ((classes & kCsvQuoted) == 0) {
    out.append(v);
    return;
  }
  out += '"';
  // Each quote is written twice: the text up to and with it, then it again.
  for (std::size_t quote = (classes & kCsvDoubled) != 0 ? v.find('"') : std::string_view::npos;
       quote != std::string_view::npos; quote = v.find('"')) {
    out.append(v.substr(0, quote + 1));
    out += '"';
    v.remove_prefix(quote + 1);
  }
  out.append(v);
  out += '"';
}

void AppendTsvValue(std::string& out, std::string_view v, uint8_t classes) {
  if ((classes & kTsvEscaped) == 0) {
    out.append(v);
    return;
  }
  for (const char c : v) {
    switch (c) {
      case '\t':
        out.append("\\t");
        break;
      case '\n':
        out.append("\\n");
        break;
      case '\r':
        out.append("\\r");
        break;
      case '\\':
        out.append("\\\\");
        break;
      default:
        out += c;
    }
  }
}

void AppendJsonString(std::string& out, std::string_view v, uint8_t classes) {
  out += '"';
  if ((classes & kJsonEscaped) == 0) {
    out.append(v);
    out += '"';
    return;
  }
  for (const char c : v) {
    const auto b = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out.append("\\n");
    } else if (c == '\t') {
      out.append("\\t");
    } else if (c == '\r') {
      out.append("\\r");
    } else if (b < 0x20) {
      std::array<char, 8> code{};
      std::snprintf(code.data(), code.size(), "\\u%04x", b);
      out.append(code.data());
    } else {
      out += c;
    }
  }
  out += '"';
}

// A row of texts, each written by appendValue, separated and ended.
template <typename AppendValue>
void AppendRow(std::string& out, const std::vector<std::string>& values, char separator,
               std::string_view end, AppendValue appendValue) {
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) out += separator;
    appendValue(out, values[i], ClassesOf(values[i]));
  }
  out.append(end);
}

// A record, from a values line or a record's values, each value written by
// appendValue.
template <typename Values, typename AppendValue>
void AppendRecord(std::string& out, Values&& values, char separator, std::string_view end,
                  AppendValue appendValue) {
  bool first = true;
  ForEachValue(values, [&](std::string_view v, uint8_t classes) {
    if (!first) out += separator;
    first = false;
    appendValue(out, v, classes);
  });
  out.append(end);
}

}  // namespace

std::optional<TDbfFormat> DbfFormatNamed(std::string_view name) {
  if (name == "lines") return TDbfFormat::Lines;
  if (name == "csv") return TDbfFormat::Csv;
  if (name == "tsv") return TDbfFormat::Tsv;
  if (name == "json") return TDbfFormat::Json;
  return std::nullopt;
}

void AppendCsvRow(std::string& out, const std::vector<std::string>& values) {
  AppendRow(out, values, ',', "\r\n", AppendCsvValue);
}

void AppendTsvRow(std::string& out, const std::vector<std::string>& values) {
  AppendRow(out, values, '\t', "\n", AppendTsvValue);
}

void AppendCsvRecord(std::string& out, std::string_view valuesLine) {
  AppendRecord(out, valuesLine, ',', "\r\n", AppendCsvValue);
}

void AppendTsvRecord(std::string& out, std::string_view valuesLine) {
  AppendRecord(out, valuesLine, '\t', "\n", AppendTsvValue);
}

void AppendCsvRecord(std::string& out, TDbfRecordValues& values) {
  AppendRecord(out, values, ',', "\r\n", AppendCsvValue);
}

void AppendTsvRecord(std::string& out, TDbfRecordValues& values) {
  AppendRecord(out, values, '\t', "\n", AppendTsvValue);
}

TDbfJsonObjects::TDbfJsonObjects(const std::vector<std::string>& keys) {
  Keys.reserve(keys.size());
  for (const std::string& k : keys) {
    std::string& key = Keys.emplace_back();
    AppendJsonString(key, k, ClassesOf(k));
    key += ':';
  }
}

template <typename Values>
void TDbfJsonObjects::AppendObject(std::string& out, Values&& values) const {
  out += '{';
  std::size_t i = 0;
  ForEachValue(values, [&](std::string_view v, uint8_t classes) {
    if (i >= Keys.size()) return;
    if (i > 0) out += ',';
    out.append(Keys[i++]);
    AppendJsonString(out, v, classes);
  });
  out += '}';
}

void TDbfJsonObjects::Append(std::string& out, std::string_view valuesLine) const {
  AppendObject(out, valuesLine);
}

void TDbfJsonObjects::Append(std::string& out, TDbfRecordValues& values) const {
  AppendObject(out, values);
}
