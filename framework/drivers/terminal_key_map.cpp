#include "framework/drivers/terminal_key_map.h"

#include <string>
#include <utility>

#define NCURSES_WIDECHAR 1
#include <curses.h>

#include "framework/drivers/terminal_terminfo.h"
#include "framework/keys.h"

namespace {

// PC scan codes of the shifted function keys, which the framework has no
// names for: Shift-F1, Ctrl-F1 and Alt-F1, each followed by F2 to F10.
constexpr uint16_t kShiftF1 = 0x5400;
constexpr uint16_t kCtrlF1 = 0x5E00;
constexpr uint16_t kAltF1 = 0x6800;

// Key codes that we bind ourselves to terminfo strings ncurses left unbound.
constexpr int kFirstOwnKeyCode = 0x1000;

uint16_t FunctionKey(uint16_t first, int index) {
  return static_cast<uint16_t>(first + (index << 8));
}

}  // namespace

void TTerminalKeyMap::Build() {
  const std::pair<int, TMappedKey> fixed[] = {
      {KEY_UP, {kb::Up, 0}},
      {KEY_DOWN, {kb::Down, 0}},
      {KEY_LEFT, {kb::Left, 0}},
      {KEY_RIGHT, {kb::Right, 0}},
      {KEY_HOME, {kb::Home, 0}},
      {KEY_END, {kb::End, 0}},
      {KEY_PPAGE, {kb::PgUp, 0}},
      {KEY_NPAGE, {kb::PgDn, 0}},
      {KEY_IC, {kb::Ins, 0}},
      {KEY_DC, {kb::Del, 0}},
      {KEY_A1, {kb::Home, 0}},
      {KEY_A3, {kb::PgUp, 0}},
      {KEY_C1, {kb::End, 0}},
      {KEY_C3, {kb::PgDn, 0}},
      {KEY_BTAB, {kb::ShiftTab, kb::ShiftState}},
      {KEY_ENTER, {kb::Enter, 0}},
      {KEY_BACKSPACE, {kb::Back, 0}},
      {KEY_SLEFT, {kb::Left, kb::ShiftState}},
      {KEY_SRIGHT, {kb::Right, kb::ShiftState}},
      {KEY_SR, {kb::Up, kb::ShiftState}},
      {KEY_SF, {kb::Down, kb::ShiftState}},
      {KEY_SHOME, {kb::Home, kb::ShiftState}},
      {KEY_SEND, {kb::End, kb::ShiftState}},
      {KEY_SPREVIOUS, {kb::PgUp, kb::ShiftState}},
      {KEY_SNEXT, {kb::PgDn, kb::ShiftState}},
      {KEY_SIC, {kb::Ins, kb::ShiftState}},
      {KEY_SDC, {kb::Del, kb::ShiftState}},
  };
  for (const auto& [code, key] : fixed) Keys.emplace(code, key);
  // Home and End as other terminals (tmux, screen, rxvt, the Linux console)
  // send them, for when TERM names a different terminal than the real one.
  const std::pair<const char*, int> otherHomeEnd[] = {
      {"\033[1~", KEY_HOME}, {"\033[7~", KEY_HOME}, {"\033[H", KEY_HOME}, {"\033OH", KEY_HOME},
      {"\033[4~", KEY_END},  {"\033[8~", KEY_END},  {"\033[F", KEY_END},  {"\033OF", KEY_END},
  };
  for (const auto& [sequence, code] : otherHomeEnd)
    if (key_defined(sequence) == 0) define_key(sequence, code);
  // xterm numbers the shifted function keys on: F13 is Shift-F1, F25
  // Ctrl-F1, F49 Alt-F1.
  for (int i = 0; i < 10; ++i) {
    Keys.emplace(KEY_F(1 + i), TMappedKey{FunctionKey(kb::F1, i), 0});
    Keys.emplace(KEY_F(13 + i), TMappedKey{FunctionKey(kShiftF1, i), kb::ShiftState});
    Keys.emplace(KEY_F(25 + i), TMappedKey{FunctionKey(kCtrlF1, i), kb::CtrlState});
    Keys.emplace(KEY_F(49 + i), TMappedKey{FunctionKey(kAltF1, i), kb::AltState});
  }
  // xterm's modified keys: 2 Shift, 3 Alt, 5 Ctrl, 6 Ctrl-Shift.
  struct TNamedKey {
    const char* Name;
    uint16_t Plain;
    uint16_t Ctrl;
  };
  constexpr TNamedKey named[] = {
      {"LFT", kb::Left, kb::CtrlLeft}, {"RIT", kb::Right, kb::CtrlRight},
      {"UP", kb::Up, kb::CtrlUp},      {"DN", kb::Down, kb::CtrlDown},
      {"PRV", kb::PgUp, kb::CtrlPgUp}, {"NXT", kb::PgDn, kb::CtrlPgDn},
      {"HOM", kb::Home, kb::CtrlHome}, {"END", kb::End, kb::CtrlEnd},
  };
  for (const TNamedKey& k : named) {
    const std::string base = std::string("k") + k.Name;
    AddTerminfoKey((base + "2").c_str(), k.Plain, kb::ShiftState);
    AddTerminfoKey((base + "3").c_str(), k.Plain, kb::AltState);
    AddTerminfoKey((base + "5").c_str(), k.Ctrl, kb::CtrlState);
    AddTerminfoKey((base + "6").c_str(), k.Ctrl, kb::CtrlState | kb::ShiftState);
  }
}

void TTerminalKeyMap::AddTerminfoKey(const char* capability, uint16_t keyCode, uint8_t shift) {
  const char* sequence = TerminfoString(capability);
  if (sequence == nullptr) return;
  int code = key_defined(sequence);
  if (code < 0) return;  // clashes with another key's sequence
  if (code == 0) {
    code = kFirstOwnKeyCode + static_cast<int>(Keys.size());
    if (define_key(sequence, code) != OK) return;
  }
  Keys.emplace(code, TMappedKey{keyCode, shift});
}

const TMappedKey* TTerminalKeyMap::Find(int code) const {
  const auto found = Keys.find(code);
  return found == Keys.end() ? nullptr : &found->second;
}
