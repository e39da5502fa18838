#pragma once

#include <cstdint>
#include <map>

// What a curses key code stands for: the framework's key code and the
// shift state that comes with it.
struct TMappedKey {
  uint16_t KeyCode = 0;
  uint8_t Shift = 0;
};

// The curses key codes the framework has codes for: the keys curses names,
// the function keys with their shifted forms as xterm numbers them, and the
// modified cursor keys that terminfo knows and curses leaves unbound.
class TTerminalKeyMap {
 public:
  // Fills the map; binds sequences in curses, so the terminal must be open.
  void Build();
  // The key for a code that curses read, or nullptr for one without a code.
  const TMappedKey* Find(int code) const;

 private:
  void AddTerminfoKey(const char* capability, uint16_t keyCode, uint8_t shift);

  std::map<int, TMappedKey> Keys;
};
