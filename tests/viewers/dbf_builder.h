#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Builds the bytes of a small dBASE III table for tests.
struct TDbfBuilder {
  struct TField {
    std::string Name;  // up to 11 bytes; 10 bytes leave no NUL
    char Type = 'C';
    int Len = 10;
  };

  std::vector<TField> Fields;
  // One entry per record: its field values (padded with blanks), and
  // whether it is marked deleted.
  std::vector<std::pair<std::vector<std::string>, bool>> Records;
  uint8_t Version = 0x03;                // byte 0
  uint8_t Driver = 0;                    // byte 29
  std::optional<uint32_t> Announced;     // record count in the header
  std::optional<uint16_t> HeaderLength;  // header length in the header
  std::optional<uint16_t> RecordLength;  // record length in the header
  std::string AfterTerminator;           // bytes between 0x0D and the records
  bool EndByte = true;                   // 0x1A after the records

  TDbfBuilder& Field(std::string name, int len, char type = 'C') {
    Fields.push_back({std::move(name), type, len});
    return *this;
  }
  TDbfBuilder& Row(std::vector<std::string> values, bool deleted = false) {
    Records.emplace_back(std::move(values), deleted);
    return *this;
  }

  int DataLength() const {
    int n = 0;
    for (const TField& f : Fields) n += f.Len;
    return n;
  }

  std::string Bytes() const {
    const auto put16 = [](std::string& s, std::size_t at, uint32_t v) {
      s[at] = static_cast<char>(v & 0xFF);
      s[at + 1] = static_cast<char>((v >> 8) & 0xFF);
    };
    std::string out(32, '\0');
    out[0] = static_cast<char>(Version);
    out[1] = 124;
    out[2] = 5;
    out[3] = 17;
    const uint32_t count = Announced.value_or(static_cast<uint32_t>(Records.size()));
    put16(out, 4, count & 0xFFFF);
    put16(out, 6, count >> 16);
    const auto headerLen =
        static_cast<uint16_t>(32 + 32 * Fields.size() + 1 + AfterTerminator.size());
    put16(out, 8, HeaderLength.value_or(headerLen));
    put16(out, 10, RecordLength.value_or(static_cast<uint16_t>(1 + DataLength())));
    out[29] = static_cast<char>(Driver);
    for (const TField& f : Fields) {
      std::string d(32, '\0');
      d.replace(0, std::min<std::size_t>(f.Name.size(), 11), f.Name.substr(0, 11));
      d[11] = f.Type;
      d[16] = static_cast<char>(f.Len);
      out += d;
    }
    out += '\r';
    out += AfterTerminator;
    for (const auto& [values, deleted] : Records) {
      out += deleted ? '*' : ' ';
      for (std::size_t i = 0; i < Fields.size(); ++i) {
        std::string v = i < values.size() ? values[i] : std::string();
        v.resize(static_cast<std::size_t>(Fields[i].Len), ' ');
        out += v;
      }
    }
    if (EndByte) out += '\x1A';
    return out;
  }
};
