#include "script/script_coding.h"

namespace {

constexpr std::size_t kKeyLength = 5;

// The amount for the byte at index j (counting from 0), or 0 for a key that
// is not five characters long.
unsigned Amount(std::string_view key, std::size_t j) {
  if (key.size() != kKeyLength) return 0;
  const auto c = static_cast<unsigned char>(key[(j + 1) % kKeyLength]);
  return static_cast<unsigned char>(c - static_cast<unsigned char>(kKeyBase));
}

char Shifted(char c, unsigned amount) {
  return static_cast<char>(static_cast<unsigned char>(static_cast<unsigned char>(c) + amount));
}

}  // namespace

void ShiftLine(std::string& line, std::string_view key) {
  for (std::size_t j = 0; j < line.size(); ++j) line[j] = Shifted(line[j], Amount(key, j));
}

void UnshiftLine(std::string& line, std::string_view key) {
  for (std::size_t j = 0; j < line.size(); ++j) line[j] = Shifted(line[j], 256 - Amount(key, j));
}

std::size_t FirstUncodableByte(std::string_view line, std::string_view key) {
  for (std::size_t j = 0; j < line.size(); ++j) {
    const char c = Shifted(line[j], Amount(key, j));
    if (c == '\r' || c == '\n' || c == '\x1a') return j + 1;
  }
  return 0;
}
