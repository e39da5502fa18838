// The floor for building a table view: the file mapped, the conditions
// tested on the raw bytes, the six columns of the benchmark table formatted
// (code page 437 to UTF-8 by a lookup table), sorted and made unique, and
// written out. It knows the layout and does nothing else.
//   dbf_view_floor FILE [--filter]   (--filter: ORT = "Berlin" and NAME $ "er")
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

struct TColumn {
  std::size_t Offset;
  std::size_t Len;
};

std::string_view Trimmed(const char* p, std::size_t n) {
  while (n > 0 && p[n - 1] == ' ') --n;
  return {p, n};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 1;
  const bool filter = argc > 2 && std::strcmp(argv[2], "--filter") == 0;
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

  std::array<std::string, 256> utf8;
  for (int b = 0; b < 256; ++b)
    utf8[static_cast<std::size_t>(b)] =
        b < 0x80 ? std::string(1, static_cast<char>(b))
                 : text::EncodeUtf8(text::Cp437ToUnicode(static_cast<uint8_t>(b)));

  // NAME, ORT, PLZ, BETRAG, DATUM, AKTIV, after the deletion flag.
  const std::array<TColumn, 6> columns = {{{1, 20}, {21, 15}, {36, 5}, {41, 10}, {51, 8}, {59, 1}}};
  std::string arena;
  arena.reserve(static_cast<std::size_t>(count) * 70);
  std::vector<std::pair<std::size_t, std::size_t>> lines;
  for (uint32_t i = 0; i < count; ++i) {
    const char* rec = reinterpret_cast<const char*>(bytes + headerLen + i * recLen);
    if (filter) {
      if (Trimmed(rec + 21, 15) != "Berlin") continue;
      if (Trimmed(rec + 1, 20).find("er") == std::string_view::npos) continue;
    }
    const std::size_t start = arena.size();
    for (std::size_t c = 0; c < columns.size(); ++c) {
      if (c > 0) arena += " │ ";
      for (std::size_t k = 0; k < columns[c].Len; ++k)
        arena += utf8[static_cast<unsigned char>(rec[columns[c].Offset + k])];
    }
    lines.emplace_back(start, arena.size() - start);
  }
  const auto view = [&](const std::pair<std::size_t, std::size_t>& l) {
    return std::string_view(arena).substr(l.first, l.second);
  };
  std::sort(lines.begin(), lines.end(),
            [&](const auto& a, const auto& b) { return view(a) < view(b); });
  lines.erase(std::unique(lines.begin(), lines.end(),
                          [&](const auto& a, const auto& b) { return view(a) == view(b); }),
              lines.end());
  std::string out;
  for (const auto& l : lines) {
    out += view(l);
    out += '\n';
    if (out.size() > (1 << 16)) {
      std::fwrite(out.data(), 1, out.size(), stdout);
      out.clear();
    }
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  munmap(map, size);
  close(fd);
  return 0;
}
