#include "viewers/dbf_export.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace {

// A plain loop: string_view::find_first_of calls memchr once a character.
bool NeedsCsvQuotes(std::string_view v) {
  return std::any_of(v.begin(), v.end(),
                     [](char c) { return c == ',' || c == '"' || c == '\r' || c == '\n'; });
}

void AppendCsvValue(std::string& out, std::string_view v) {
  if (!NeedsCsvQuotes(v)) {
    out.append(v);
    return;
  }
  out += '"';
  for (const char c : v) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

void AppendTsvValue(std::string& out, std::string_view v) {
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

void AppendJsonString(std::string& out, std::string_view v) {
  out += '"';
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

}  // namespace

std::optional<TDbfFormat> DbfFormatNamed(std::string_view name) {
  if (name == "lines") return TDbfFormat::Lines;
  if (name == "csv") return TDbfFormat::Csv;
  if (name == "tsv") return TDbfFormat::Tsv;
  if (name == "json") return TDbfFormat::Json;
  return std::nullopt;
}

void AppendCsvRow(std::string& out, const std::vector<std::string>& values) {
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) out += ',';
    AppendCsvValue(out, values[i]);
  }
  out.append("\r\n");
}

void AppendTsvRow(std::string& out, const std::vector<std::string>& values) {
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) out += '\t';
    AppendTsvValue(out, values[i]);
  }
  out += '\n';
}

void AppendJsonObject(std::string& out, const std::vector<std::string>& keys,
                      const std::vector<std::string>& values) {
  out += '{';
  for (std::size_t i = 0; i < keys.size() && i < values.size(); ++i) {
    if (i > 0) out += ',';
    AppendJsonString(out, keys[i]);
    out += ':';
    AppendJsonString(out, values[i]);
  }
  out += '}';
}
