// Manual check of the terminal driver: draws a pattern, coloured text and
// box characters, shows each decoded event on the bottom line, and quits on
// Alt-X. F2/F3 run a child command with and without clearing the screen;
// F7 aborts and F8 crashes, to see that the terminal comes back.

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "framework/drivers/terminal_driver.h"
#include "platform/text.h"

namespace {

void Put(TScreenBuffer& b, int x, int y, const std::string& s, uint8_t attr) {
  for (std::size_t pos = 0; pos < s.size(); ++x) {
    const char32_t c = text::DecodeNext(s, pos);
    if (b.Inside(x, y)) b.At(x, y) = TCell{c, attr};
  }
}

std::string Describe(const TEvent& e) {
  char line[160];
  if (e.What == evKeyDown)
    std::snprintf(line, sizeof line, "key %04X shift %02X text \"%s\"", e.KeyDown.KeyCode,
                  e.KeyDown.ControlKeyState, e.KeyDown.Text.c_str());
  else if ((e.What & evMouse) != 0)
    std::snprintf(line, sizeof line, "mouse %02X at %d,%d buttons %d double %d wheel %d", e.What,
                  e.Mouse.Where.X, e.Mouse.Where.Y, e.Mouse.Buttons, e.Mouse.DoubleClick ? 1 : 0,
                  e.Mouse.Wheel);
  else
    std::snprintf(line, sizeof line, "event %04X", e.What);
  return line;
}

void Paint(TScreenBuffer& b, TPoint size, const std::string& last, int count) {
  b.Resize(size.X, size.Y);
  b.Fill(TCell{U'░', 0x71});
  Put(b, 0, 0, " Datei  Hilfe  Größe " + std::to_string(size.X) + "x" + std::to_string(size.Y),
      0x70);
  Put(b, 2, 2, "╔══ Prüfung ══╗", 0x7F);
  Put(b, 2, 3, "║ äöüß ÄÖÜ €  ║", 0x70);
  Put(b, 2, 4, "║ [ OK ] 中\x1b\x7f ║", 0x2F);
  Put(b, 2, 5, "╚═════════════╝", 0x7F);
  Put(b, 2, 6, "gelb auf rot", 0x4E);
  Put(b, 2, 7, "Schatten", 0x08);
  Put(b, 0, size.Y - 1, std::to_string(count) + ": " + last, 0x30);
}

void RunChild(TTerminalDriver& driver, bool clear) {
  driver.Suspend(clear);
  std::system("echo Kind läuft; sleep 1");
  driver.Resume(clear);
}

}  // namespace

int main() {
  TTerminalDriver driver;
  TScreenBuffer buffer;
  std::string last = "Alt-X beendet";
  int count = 0;
  TCursorState cursor;
  cursor.Visible = true;
  cursor.Pos = {4, 3};
  for (;;) {
    Paint(buffer, driver.ScreenSize(), last, count);
    driver.Flush(buffer, cursor);
    TEvent e;
    if (!driver.WaitEvent(e, 1000)) continue;
    ++count;
    last = Describe(e);
    if (e.What != evKeyDown) continue;
    const uint16_t key = e.KeyDown.KeyCode;
    if (key == kb::AltX) break;
    if (key == kb::F2) RunChild(driver, true);
    if (key == kb::F3) RunChild(driver, false);
    if (key == kb::F7) std::abort();
    if (key == kb::F8) std::raise(SIGSEGV);
  }
  return 0;
}
