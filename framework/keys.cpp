/*
 * Converts between Alt key codes and the letters or digits they stand for, using two scan code
 * tables that both directions share.
 */
#include "framework/keys.h"

#include <cctype>
#include <cstring>

namespace kb {
namespace {
// PC scan codes of the letters A to Z and of the digits 1 to 9, 0 as Alt keys.
constexpr uint8_t kLetterScan[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                     0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                     0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
// The index is the digit's own value, so the entry for 0 comes first.
constexpr uint8_t kDigitScan[10] = {0x81, 0x78, 0x79, 0x7A, 0x7B, 0x7C, 0x7D, 0x7E, 0x7F, 0x80};
}  // namespace

uint16_t AltCode(char c) {
  const int u = std::toupper(static_cast<unsigned char>(c));
  // The scan code goes to the high byte: 'x' gives 0x2D00, which equals kb::AltX.
  if (u >= 'A' && u <= 'Z') return static_cast<uint16_t>(kLetterScan[u - 'A'] << 8);
  if (u >= '0' && u <= '9') return static_cast<uint16_t>(kDigitScan[u - '0'] << 8);
  return 0;
}

char AltChar(uint16_t keyCode) {
  // A non-zero low byte means the key carries a character, so it is no Alt code.
  if ((keyCode & 0xFF) != 0) return 0;
  const uint8_t scan = static_cast<uint8_t>(keyCode >> 8);
  for (int i = 0; i < 26; ++i)
    if (kLetterScan[i] == scan) return static_cast<char>('A' + i);
  for (int i = 0; i < 10; ++i)
    if (kDigitScan[i] == scan) return static_cast<char>('0' + i);
  return 0;
}
}  // namespace kb
