#include "framework/drivers/terminal_driver.h"

#include <fcntl.h>
#include <langinfo.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <stdexcept>
#include <string>

#define NCURSES_WIDECHAR 1
#include <curses.h>

#include "framework/drivers/terminal_line_drawing.h"
#include "framework/drivers/terminal_lost.h"
#include "framework/drivers/terminal_output.h"
#include "framework/drivers/terminal_terminfo.h"
#include "framework/drivers/terminal_type.h"

namespace {

// ncurses waits this long after ESC for the rest of a key sequence; the key
// decoder then waits its own delay for an Alt letter.
constexpr int kCursesEscDelayMs = 25;

// Mouse modes beyond what ncurses switches on: report motion while a button
// is held (1002) and SGR coordinates, which have no 223-column limit (1006).
constexpr const char* kMouseMotionOn = "\033[?1002h";
constexpr const char* kMouseMotionOff = "\033[?1002l";
constexpr const char* kMouseSgrOn = "\033[?1006h";
constexpr const char* kMouseSgrOff = "\033[?1006l";
constexpr const char* kMouseAllOff = "\033[?1002l\033[?1006l\033[?1000l";

int64_t NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// A terminfo string without its padding marks ("$<5>"), or "" when absent.
std::string Capability(const char* name) {
  const char* s = TerminfoString(name);
  if (s == nullptr) return {};
  std::string out;
  for (const char* p = s; *p != '\0'; ++p) {
    if (p[0] == '$' && p[1] == '<') {
      const char* close = std::strchr(p, '>');
      if (close != nullptr) {
        p = close;
        continue;
      }
    }
    out += *p;
  }
  return out;
}

void EnsureLocale() {
  const char* current = std::setlocale(LC_ALL, nullptr);
  if (current == nullptr || std::strcmp(current, "C") == 0) std::setlocale(LC_ALL, "");
}

// Whether the terminal's alternate character set (terminfo's acsc: pairs
// of a VT100 letter and what the terminal sends for it) has a letter.
bool AlternateSetHas(const std::string& acsc, char letter) {
  for (std::size_t i = 0; i + 1 < acsc.size(); i += 2)
    if (acsc[i] == letter) return true;
  return false;
}

// Set when the program is continued after a stop. ncurses' own stop handler
// leaves and restores its screen, but not the mouse modes of our own.
volatile sig_atomic_t Continued = 0;
void OnContinue(int /*signal*/) { Continued = 1; }

}  // namespace

TTerminalDriver::TTerminalDriver() {
  EnsureLocale();
  Charset = std::make_unique<text::TLocaleCharset>();
  OpenTerminal();
  SetUpModes();
  Keys.Build();
  Guard->SetResetSequence(ResetSequence());
  MouseOn();
  ForceFullRedraw();
  struct sigaction onContinue {};
  onContinue.sa_handler = OnContinue;
  sigemptyset(&onContinue.sa_mask);
  onContinue.sa_flags = SA_RESTART;
  sigaction(SIGCONT, &onContinue, &PreviousContinue);
}

TTerminalDriver::~TTerminalDriver() {
  sigaction(SIGCONT, &PreviousContinue, nullptr);
  MouseOff();
  if (isendwin() == FALSE) wrefresh(stdscr);  // not when destroyed while suspended
  endwin();
  delscreen(Screen);
  Guard.reset();
  std::fclose(Tty);  // NOLINT(cppcoreguidelines-owning-memory): ncurses needs a FILE
}

void TTerminalDriver::OpenTerminal() {
  TtyFd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (TtyFd < 0) throw std::runtime_error("Kein Terminal: /dev/tty lässt sich nicht öffnen");
  Tty = fdopen(TtyFd, "r+");
  if (Tty == nullptr) {
    close(TtyFd);
    throw std::runtime_error("Kein Terminal: /dev/tty lässt sich nicht öffnen");
  }
  const std::string refusal = TerminalTypeRefusal(TtyFd);
  if (!refusal.empty()) {
    std::fclose(Tty);  // NOLINT(cppcoreguidelines-owning-memory): ncurses needs a FILE
    throw std::runtime_error(refusal);
  }
  // The modes are saved before ncurses changes them.
  Guard = std::make_unique<TTerminalGuard>(TtyFd);
  Screen = newterm(nullptr, Tty, Tty);
  if (Screen == nullptr) {
    Guard.reset();
    std::fclose(Tty);  // NOLINT(cppcoreguidelines-owning-memory): ncurses needs a FILE
    throw std::runtime_error(std::string(kUnknownTerminalText));
  }
  set_term(Screen);
}

void TTerminalDriver::SetUpModes() {
  // Raw mode: Ctrl-C, Ctrl-Z and Ctrl-\ are keys of the program, as they were
  // under DOS; a SIGINT sent from outside still ends it through the guard.
  raw();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  meta(stdscr, TRUE);
  set_escdelay(kCursesEscDelayMs);
  mouseinterval(0);
  if (has_colors()) {
    start_color();
    Colours = COLORS;
  }
  const bool oneByteLocale = MB_CUR_MAX == 1;
  Decoder = TKeyDecoder(TKeyDecoder::kDefaultEscDelayMs, oneByteLocale && tigetflag("km") > 0);
  const std::string mouseKey = Capability("kmous");
  MouseSgr = mouseKey.rfind("\033[<", 0) == 0;
  // mousemask says which reports the terminal can give; reporting stays off
  // until MouseOn.
  MouseAvailable =
      !mouseKey.empty() && mousemask(ALL_MOUSE_EVENTS | REPORT_MOUSE_POSITION, nullptr) != 0;
  mousemask(0, nullptr);
  curs_set(0);
  CursorMode = 0;
  HasBlock = AlternateSetHas(Capability("acsc"), kBlockLetter);
}

std::string TTerminalDriver::ResetSequence() const {
  std::string reset;
  if (MouseAvailable) reset += kMouseAllOff;
  reset += Capability("sgr0");
  reset += Capability("cnorm");
  reset += Capability("rmkx");
  reset += Capability("rmcup");
  return reset;
}

TPoint TTerminalDriver::ScreenSize() const { return TPoint{getmaxx(stdscr), getmaxy(stdscr)}; }

// --- Input --------------------------------------------------------------

bool TTerminalDriver::WaitEvent(TEvent& event, int timeoutMs) {
  const int64_t deadline = NowMs() + std::max(0, timeoutMs);
  for (bool first = true;; first = false) {
    if (Continued != 0) TakeBackAfterStop();
    const int64_t now = NowMs();
    if (TakeReady(event, now)) return true;
    if (!first && now >= deadline) return false;
    int64_t wait = std::max<int64_t>(0, deadline - now);
    for (const int64_t due : {Decoder.MsUntilDue(now), Mouse.MsUntilDue(now)})
      if (due >= 0) wait = std::min(wait, due);
    ReadInput(static_cast<int>(wait));
  }
}

void TTerminalDriver::TakeBackAfterStop() {
  Continued = 0;
  if (isendwin() != FALSE) return;  // a command has the terminal; Resume takes it back
  MouseOff();
  MouseOn();
}

bool TTerminalDriver::TakeReady(TEvent& event, int64_t nowMs) {
  QueueDecodedKeys(nowMs);
  if (!Queue.empty()) {
    event = Queue.front();
    Queue.pop_front();
    return true;
  }
  return Mouse.Due(event, nowMs);
}

void TTerminalDriver::QueueDecodedKeys(int64_t nowMs) {
  TEvent e;
  while (Decoder.Next(e, nowMs)) Queue.push_back(e);
}

void TTerminalDriver::ReadInput(int timeoutMs) {
  wtimeout(stdscr, timeoutMs);
  wint_t ch = 0;
  const int kind = wget_wch(stdscr, &ch);
  if (kind == ERR) {
    // A terminal that has gone reads as "no key" at once, for ever: without
    // this the program would spin at full speed with nobody to see it.
    if (TerminalLost(TtyFd)) TTerminalGuard::EndForLostTerminal();
    return;
  }
  const int64_t now = NowMs();
  if (kind != KEY_CODE_YES) {
    Decoder.FeedChar(static_cast<char32_t>(ch), now);
    QueueDecodedKeys(now);
    return;
  }
  const int code = static_cast<int>(ch);
  if (code == KEY_RESIZE) {
    Decoder.FlushPending();
    QueueDecodedKeys(now);
    ForceFullRedraw();
    if (Queue.empty() || Queue.back().What != evScreenResize) {
      TEvent resize;
      resize.What = evScreenResize;
      Queue.push_back(resize);
    }
    return;
  }
  if (code == KEY_MOUSE) {
    HandleMouse(now);
    return;
  }
  const TMappedKey* key = Keys.Find(code);
  if (key == nullptr) return;  // a key the framework has no code for
  Decoder.FeedKey(key->KeyCode, key->Shift, now);
  QueueDecodedKeys(now);
}

void TTerminalDriver::HandleMouse(int64_t nowMs) {
  MEVENT report{};
  if (getmouse(&report) != OK) return;
  Decoder.FlushPending();
  QueueDecodedKeys(nowMs);
  const TPoint where{report.x, report.y};
  const mmask_t state = report.bstate;
  auto feed = [&](TMouseAction action, uint8_t button) {
    for (const TEvent& e : Mouse.Feed(action, button, where, nowMs)) Queue.push_back(e);
  };
  struct TButtonBits {
    mmask_t Pressed, Released, Clicked;
    uint8_t Button;
  };
  const TButtonBits buttons[] = {
      {BUTTON1_PRESSED, BUTTON1_RELEASED, BUTTON1_CLICKED, mbLeftButton},
      {BUTTON2_PRESSED, BUTTON2_RELEASED, BUTTON2_CLICKED, mbMiddleButton},
      {BUTTON3_PRESSED, BUTTON3_RELEASED, BUTTON3_CLICKED, mbRightButton},
  };
  if ((state & BUTTON4_PRESSED) != 0) feed(TMouseAction::WheelUp, 0);
  if ((state & BUTTON5_PRESSED) != 0) feed(TMouseAction::WheelDown, 0);
  for (const TButtonBits& b : buttons) {
    if ((state & (b.Pressed | b.Clicked)) != 0) feed(TMouseAction::Press, b.Button);
    if ((state & (b.Released | b.Clicked)) != 0) feed(TMouseAction::Release, b.Button);
  }
  if ((state & REPORT_MOUSE_POSITION) != 0) feed(TMouseAction::Move, 0);
}

// --- Mouse reporting ----------------------------------------------------

void TTerminalDriver::MouseOn() {
  if (!MouseAvailable || MouseActive) return;
  mousemask(ALL_MOUSE_EVENTS | REPORT_MOUSE_POSITION, nullptr);
  // doupdate flushes what ncurses sent, so that our modes come after its own
  // and win; they go straight to the terminal, never to a redirected stdout.
  doupdate();
  WriteTty(kMouseMotionOn);
  if (MouseSgr) WriteTty(kMouseSgrOn);
  MouseActive = true;
}

void TTerminalDriver::MouseOff() {
  if (!MouseActive) return;
  WriteTty(kMouseMotionOff);
  if (MouseSgr) WriteTty(kMouseSgrOff);
  mousemask(0, nullptr);
  Mouse.Reset();
  MouseActive = false;
}

// --- Output -------------------------------------------------------------

void TTerminalDriver::Flush(const TScreenBuffer& buffer, const TCursorState& cursor) {
  if (Last.Width() != buffer.Width() || Last.Height() != buffer.Height()) FullRedraw = true;
  if (FullRedraw) werase(stdscr);
  const int width = std::min(buffer.Width(), getmaxx(stdscr));
  const int height = std::min(buffer.Height(), getmaxy(stdscr));
  for (int y = 0; y < height; ++y) {
    if (Charset->IsUtf8())
      FlushRow(buffer, y, width);
    else
      FlushRowInLocale(buffer, y, width);
  }
  Last = buffer;
  FullRedraw = false;
  PlaceCursor(cursor, width, height);
  wnoutrefresh(stdscr);
  doupdate();
}

void TTerminalDriver::FlushRow(const TScreenBuffer& buffer, int y, int width) {
  for (int x = 0; x < width; ++x) {
    const TCell& cell = buffer.At(x, y);
    // A character with its right half is drawn (or not) as one.
    const bool pair = x + 1 < width && buffer.At(x + 1, y).Ch == kRightHalf;
    const bool changed = FullRedraw || !(Last.At(x, y) == cell) ||
                         (pair && !(Last.At(x + 1, y) == buffer.At(x + 1, y)));
    if (!changed) continue;
    if (pair && DrawWide(x, y, cell)) {
      ++x;
      continue;
    }
    DrawCell(x, y, cell);
  }
}

// In a locale that lacks characters, a stand-in of several letters can move
// the rest of its field: a row that changed is laid out and drawn whole.
void TTerminalDriver::FlushRowInLocale(const TScreenBuffer& buffer, int y, int width) {
  bool changed = FullRedraw;
  for (int x = 0; x < width && !changed; ++x) changed = !(Last.At(x, y) == buffer.At(x, y));
  if (!changed) return;
  const TReplacer replace = [this](char32_t c, char32_t next) {
    // Frames and blocks come from the terminal's line-drawing set instead.
    const TLineDrawing drawing = LineDrawingFor(c);
    if (drawing.Letter != 0 || drawing.Plain != 0) return std::u32string(1, c);
    return Charset->Replacement(c, next);
  };
  const std::vector<TCell> row = LaidOutRow(&buffer.At(0, y), width, replace);
  for (int x = 0; x < width; ++x) DrawCell(x, y, row[static_cast<std::size_t>(x)]);
}

// A character two cells wide, where the locale and the terminal give it
// two cells; false when it is to be drawn as a placeholder instead.
bool TTerminalDriver::DrawWide(int x, int y, const TCell& cell) {
  if (!Charset->IsUtf8() || wcwidth(static_cast<wchar_t>(cell.Ch)) != 2) return false;
  const TCellLook& look = LookOf(cell.Attr);
  const wchar_t text[2] = {static_cast<wchar_t>(cell.Ch), L'\0'};
  cchar_t shown{};
  if (setcchar(&shown, text, look.Attrs, look.Pair, nullptr) != OK) return false;
  mvwadd_wch(stdscr, y, x, &shown);
  return true;
}

// A right half whose character is not drawn wide shows as a blank.
void TTerminalDriver::DrawCell(int x, int y, const TCell& cell) {
  const TCellLook& look = LookOf(cell.Attr);
  unsigned int attrs = look.Attrs;
  const char32_t own = cell.Ch == kRightHalf ? U' ' : cell.Ch;
  const char32_t ch = Charset->IsUtf8() ? own : InLocale(own, attrs);
  const wchar_t text[2] = {static_cast<wchar_t>(TerminalChar(ch)), L'\0'};
  cchar_t shown{};
  if (setcchar(&shown, text, attrs, look.Pair, nullptr) != OK) {
    const wchar_t placeholder[2] = {L'?', L'\0'};
    setcchar(&shown, placeholder, look.Attrs, look.Pair, nullptr);
  }
  // Writing the bottom-right cell reports an error (the cursor cannot move
  // on), but the cell is written.
  mvwadd_wch(stdscr, y, x, &shown);
}

// A character in a locale whose set is not UTF-8: as it is where the set has
// it; frames and blocks from the terminal's line-drawing set (the alternate
// character set, which ncurses draws with ASCII stand-ins where a terminal
// has none); everything else as the nearest character the set has.
char32_t TTerminalDriver::InLocale(char32_t c, unsigned int& attrs) {
  if (c < 0x80 || text::TLocaleCharset::Shows(c)) return c;
  const TLineDrawing drawing = LineDrawingFor(c);
  if (drawing.Letter != 0) {
    attrs |= A_ALTCHARSET;
    // ncurses draws a letter that the terminal's set lacks as an ASCII
    // stand-in: "#" for a block, which would make shadows heavy.
    if (drawing.Letter == kBlockLetter && !HasBlock) return kCheckerBoardLetter;
    return static_cast<unsigned char>(drawing.Letter);
  }
  if (drawing.Plain != 0) return static_cast<unsigned char>(drawing.Plain);
  const char32_t nearest = Charset->Nearest(c);
  return nearest != 0 ? nearest : U'?';
}

const TTerminalDriver::TCellLook& TTerminalDriver::LookOf(uint8_t attr) {
  TCellLook& cached = Looks[attr];
  if (cached.Known) return cached;
  const TTerminalLook look = MapAttribute(attr, Colours);
  attr_t attrs = A_NORMAL;
  if (look.Bold) attrs |= A_BOLD;
  if (look.Dim) attrs |= A_DIM;
  if (look.Reverse) attrs |= A_REVERSE;
  cached.Attrs = attrs;
  cached.Pair = HasColors() ? PairFor(look.Fg, look.Bg) : 0;
  cached.Known = true;
  return cached;
}

short TTerminalDriver::PairFor(int fg, int bg) {
  const int fgIndex = std::clamp(fg, 0, 15);
  const int bgIndex = std::clamp(bg, 0, 7);
  short& pair = Pairs[fgIndex][bgIndex];
  if (pair != 0) return pair;
  // Out of pairs: the terminal's default colours rather than nothing.
  if (NextPair >= COLOR_PAIRS || NextPair > 0x7FFF) return 0;
  if (init_pair(static_cast<short>(NextPair), static_cast<short>(fg), static_cast<short>(bg)) != OK)
    return 0;
  pair = static_cast<short>(NextPair++);
  return pair;
}

void TTerminalDriver::PlaceCursor(const TCursorState& cursor, int width, int height) {
  const bool onScreen =
      cursor.Pos.X >= 0 && cursor.Pos.Y >= 0 && cursor.Pos.X < width && cursor.Pos.Y < height;
  const bool show = cursor.Visible && onScreen;
  const int mode = !show ? 0 : (cursor.Block ? 2 : 1);
  // A hidden cursor is placed too: screen readers follow it to the focus.
  if (onScreen) wmove(stdscr, cursor.Pos.Y, cursor.Pos.X);
  if (mode != CursorMode) {
    curs_set(mode);
    CursorMode = mode;
  }
}

void TTerminalDriver::ForceFullRedraw() {
  FullRedraw = true;
  CursorMode = -1;
  clearok(curscr, TRUE);
}

// --- Handing the terminal to a child program --------------------------

void TTerminalDriver::Suspend(bool clearScreen) {
  MouseOff();
  Decoder.FlushPending();
  QueueDecodedKeys(NowMs());
  def_prog_mode();
  if (clearScreen) {
    endwin();
    WriteTty(Capability("clear"));
    return;
  }
  // The application's screen stays; the child writes over it from the top.
  keypad(stdscr, FALSE);
  wmove(stdscr, 0, 0);
  curs_set(1);
  CursorMode = 1;
  wrefresh(stdscr);
  reset_shell_mode();
}

void TTerminalDriver::Resume(bool clearScreen) {
  reset_prog_mode();
  if (!clearScreen) keypad(stdscr, TRUE);
  ForceFullRedraw();
  // The refresh returns from endwin first, so that the mouse modes set
  // afterwards are not undone by it.
  wrefresh(stdscr);
  MouseOn();
}

void TTerminalDriver::WriteTty(const std::string& bytes) const {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(TtyFd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}
