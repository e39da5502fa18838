// The floor for exporting a table as CSV: the file mapped, every field of
// every record with its trailing blanks cut, code page 437 to UTF-8 by a
// lookup table, quoted where it holds a comma, quote, CR or LF, and written
// with CRLF. It reads the field descriptors and does nothing else.
//   dbf_csv_floor FILE
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text.h"

namespace {

struct TField {
  std::size_t Offset;
  std::size_t Len;
};

std::vector<TField> Fields(const unsigned char* bytes, std::size_t headerLen) {
  std::vector<TField> fields;
  std::size_t offset = 1;  // after the deletion flag
  for (std::size_t d = 32; d + 32 <= headerLen && bytes[d] != 0x0D; d += 32) {
    fields.push_back({offset, bytes[d + 16]});
    offset += bytes[d + 16];
  }
  return fields;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 1;
  const int fd = open(argv[1], O_RDONLY);
  struct stat st {};
  if (fd < 0 || fstat(fd, &st) != 0) return 1;
  const auto size = static_cast<std::size_t>(st.st_size);
  void* map = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
  if (map == MAP_FAILED) return 1;
  const auto* bytes = static_cast<const unsigned char*>(map);
  uint32_t count = 0;
  std::memcpy(&count, bytes + 4, 4);
  const std::size_t headerLen = bytes[8] | (bytes[9] << 8);
  const std::size_t recLen = bytes[10] | (bytes[11] << 8);
  count = static_cast<uint32_t>(std::min<std::size_t>(count, (size - headerLen) / recLen));
  const std::vector<TField> fields = Fields(bytes, headerLen);

  std::array<std::string, 256> utf8;
  for (int b = 0; b < 256; ++b)
    utf8[static_cast<std::size_t>(b)] =
        b < 0x80 ? std::string(1, static_cast<char>(b))
                 : text::EncodeUtf8(text::Cp437ToUnicode(static_cast<uint8_t>(b)));

  std::string out;
  out.reserve(1 << 17);
  for (uint32_t i = 0; i < count; ++i) {
    const char* rec = reinterpret_cast<const char*>(bytes + headerLen + i * recLen);
    for (std::size_t f = 0; f < fields.size(); ++f) {
      if (f > 0) out += ',';
      const char* p = rec + fields[f].Offset;
      std::size_t n = fields[f].Len;
      while (n > 0 && p[n - 1] == ' ') --n;
      const std::string_view raw(p, n);
      const bool quoted = std::any_of(raw.begin(), raw.end(), [](char c) {
        return c == ',' || c == '"' || c == '\r' || c == '\n';
      });
      if (quoted) out += '"';
      for (const char c : raw) {
        if (c == '"') out += '"';
        out += utf8[static_cast<unsigned char>(c)];
      }
      if (quoted) out += '"';
    }
    out += "\r\n";
    if (out.size() >= (1 << 16)) {
      std::fwrite(out.data(), 1, out.size(), stdout);
      out.clear();
    }
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  munmap(map, size);
  close(fd);
  return 0;
}
