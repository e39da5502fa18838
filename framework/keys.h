#pragma once

#include <cstdint>

// Key codes as the framework's events carry them: the high byte is the PC
// scan code, the low byte the character code (0 for keys without one).
namespace kb {
inline constexpr uint16_t NoKey = 0x0000;
inline constexpr uint16_t Esc = 0x011B;
inline constexpr uint16_t Back = 0x0E08;
inline constexpr uint16_t Tab = 0x0F09;
inline constexpr uint16_t ShiftTab = 0x0F00;
inline constexpr uint16_t Enter = 0x1C0D;
inline constexpr uint16_t Space = 0x3920;
inline constexpr uint16_t F1 = 0x3B00;
inline constexpr uint16_t F2 = 0x3C00;
inline constexpr uint16_t F3 = 0x3D00;
inline constexpr uint16_t F4 = 0x3E00;
inline constexpr uint16_t F5 = 0x3F00;
inline constexpr uint16_t F6 = 0x4000;
inline constexpr uint16_t F7 = 0x4100;
inline constexpr uint16_t F8 = 0x4200;
inline constexpr uint16_t F9 = 0x4300;
inline constexpr uint16_t F10 = 0x4400;
inline constexpr uint16_t ShiftF7 = 0x5A00;
inline constexpr uint16_t Home = 0x4700;
inline constexpr uint16_t Up = 0x4800;
inline constexpr uint16_t PgUp = 0x4900;
inline constexpr uint16_t Left = 0x4B00;
inline constexpr uint16_t Right = 0x4D00;
inline constexpr uint16_t End = 0x4F00;
inline constexpr uint16_t Down = 0x5000;
inline constexpr uint16_t PgDn = 0x5100;
inline constexpr uint16_t Ins = 0x5200;
inline constexpr uint16_t Del = 0x5300;
inline constexpr uint16_t CtrlF5 = 0x6200;
inline constexpr uint16_t CtrlLeft = 0x7300;
inline constexpr uint16_t CtrlRight = 0x7400;
inline constexpr uint16_t CtrlEnd = 0x7500;
inline constexpr uint16_t CtrlPgDn = 0x7600;
inline constexpr uint16_t CtrlHome = 0x7700;
inline constexpr uint16_t CtrlPgUp = 0x8400;
inline constexpr uint16_t CtrlUp = 0x8D00;
inline constexpr uint16_t CtrlDown = 0x9100;
inline constexpr uint16_t AltX = 0x2D00;
inline constexpr uint16_t AltSpace = 0x0200;

// Control letters: Ctrl-A is 1, Ctrl-Y is 25.
constexpr uint16_t Ctrl(char letter) { return static_cast<uint16_t>(letter - 'A' + 1); }
inline constexpr uint16_t CtrlY = Ctrl('Y');

// Shift states carried beside the key code.
inline constexpr uint8_t ShiftState = 0x03;
inline constexpr uint8_t CtrlState = 0x04;
inline constexpr uint8_t AltState = 0x08;

// The key code of Alt + a letter or digit, 0 when there is none.
uint16_t AltCode(char c);
// The letter or digit of an Alt key code, 0 when it is none.
char AltChar(uint16_t keyCode);
}  // namespace kb
