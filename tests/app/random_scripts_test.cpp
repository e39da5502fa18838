// Random scripts and a storm of input: whatever a script author writes and
// whatever the user presses, every object ends and nothing crashes. The
// scripts come from the script grammar with odd values, and from byte-wise
// changes of the demo script; the seeds are fixed, so a failure repeats.

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>

#include "app_test_fixture.h"
#include "commands/dos_command.h"
#include "tests/support/command_context.h"

namespace {

using TRandom = std::mt19937;

int Pick(TRandom& rng, int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
bool Chance(TRandom& rng, int percent) { return Pick(rng, 0, 99) < percent; }
template <typename T, std::size_t N>
const T& OneOf(TRandom& rng, const T (&items)[N]) {
  return items[static_cast<std::size_t>(Pick(rng, 0, static_cast<int>(N) - 1))];
}

// Numbers as an author might write them, good and bad.
std::string OddNumber(TRandom& rng) {
  static const char* const kOdd[] = {
      "0",     "-1",    "100",   "101", "-32768", "32767", "65535",       "70000",
      "$FFFF", "$7FFF", "$8000", "$",   "-$10",   "12a",   "99999999999", "",
      " 5",    "+3",    "--2",   "1,2", "\"7\"",  "%%1",   "$FFFFFFFF",   "2147483647"};
  if (Chance(rng, 50)) return std::to_string(Pick(rng, -5, 105));
  return OneOf(rng, kOdd);
}

std::string OddBounds(TRandom& rng) {
  std::string s;
  const int fields = Pick(rng, 0, 6);
  for (int i = 0; i < fields; ++i) {
    if (i > 0) s += ',';
    s += Chance(rng, 60) ? std::to_string(Pick(rng, -100, 300)) : OddNumber(rng);
  }
  return s;
}

// A piece of text full of what texts can hold: separators, references,
// control characters, broken UTF-8 and code page 437 bytes.
std::string OddText(TRandom& rng) {
  static const char* const kPieces[] = {
      "Text",   "äöü ß", "|",     "||",       "%%",   "%%1",  "%%%%2",        "%%100",
      "%%101",  "%%-1",  "%%0",   "~",        "~A~",  "~~",   "\"",           ",",
      "=",      "\t",    "\x01",  "\x1b[2J",  "\x7f", "\x03", "\x0d",         "\xc3",
      "\xff",   "\x84",  "\x81",  "\xe2\x82", "€",    "漢字", "\xe2\x80\x8b", " ",
      "      ", ";",     "$HOME", "`x`",      "'",    "\\",   "END"};
  std::string s;
  const int n = Pick(rng, 0, 12);
  for (int i = 0; i < n; ++i) s += OneOf(rng, kPieces);
  if (Chance(rng, 5)) s += std::string(static_cast<std::size_t>(Pick(rng, 200, 320)), 'x');
  return s;
}

std::string Quoted(TRandom& rng) {
  const int form = Pick(rng, 0, 9);
  if (form == 0) return "";
  if (form == 1) return "\"";
  if (form == 2) return "\"" + OddText(rng);  // unbalanced
  if (form == 3) return OddText(rng);         // bare
  return "\"" + OddText(rng) + "\"";
}

std::string Entry(TRandom& rng) {
  if (Chance(rng, 15)) return Quoted(rng);
  return Quoted(rng) + "," + OddNumber(rng);
}

std::string NumberList(TRandom& rng) {
  std::string s;
  const int n = Pick(rng, 0, 8);
  for (int i = 0; i < n; ++i) s += (i > 0 ? "," : "") + OddNumber(rng);
  return s;
}

std::string Line(TRandom& rng) {
  static const char* const kKeys[] = {"NR",   "SIZE",    "TITEL", "MSG",   "ENTRY", "INPUT",
                                      "TYPE", "LEN",     "VAR",   "CMD",   "CLEAR", "SORT",
                                      "nr",   " Titel ", "FOO",   "OBJECT"};
  static const char* const kTypes[] = {"STRING",   "DATE", "TIME", "PATH", "FILE",
                                       "FILEMASK", "date", "",     "X"};
  const std::string key = OneOf(rng, kKeys);
  std::string value;
  if (key == "NR" || key == "LEN" || key == "VAR")
    value = OddNumber(rng);
  else if (key == "SIZE")
    value = OddBounds(rng);
  else if (key == "ENTRY")
    value = Entry(rng);
  else if (key == "TYPE")
    value = OneOf(rng, kTypes);
  else if (key == "CLEAR")
    value = Chance(rng, 50) ? "OFF" : "ON";
  else if (key == "CMD")
    value = Chance(rng, 50) ? NumberList(rng) : Quoted(rng);
  else
    value = Quoted(rng);
  const std::string sep = Chance(rng, 90) ? "=" : OneOf(rng, {" = ", "==", ""});
  return (Chance(rng, 30) ? "  " : "") + key + sep + value;
}

std::string Section(TRandom& rng) {
  static const char* const kTypes[] = {"SUBMENU", "SELECTION", "INFO",      "INPUTBOX", "DOS",
                                       "BATCH",   "LIST",      "DBFVIEW",   "FILEBOX",  "DIRBOX",
                                       "WINDOW",  "info",      "Selection", ""};
  std::string s = "OBJECT=" + std::string(OneOf(rng, kTypes)) + "\n";
  const int lines = Pick(rng, 0, 10);
  for (int i = 0; i < lines; ++i) s += Line(rng) + OneOf(rng, {"\n", "\r\n", "\r"});
  if (Chance(rng, 85)) s += OneOf(rng, {"END\n", "end\n", " END \n", "END"});
  return s;
}

std::string RandomScript(TRandom& rng) {
  std::string s;
  if (Chance(rng, 5)) s += "\xef\xbb\xbf";
  if (Chance(rng, 5)) s += "C93\n";
  const int sections = Pick(rng, 0, 12);
  for (int i = 0; i < sections; ++i) {
    if (Chance(rng, 10)) s += "; " + OddText(rng) + "\n";
    s += Section(rng);
  }
  if (Chance(rng, 10)) s += "\x1a" + Section(rng);
  if (Chance(rng, 5)) s += std::string(300, 'A') + "\n";
  return s;
}

std::string ReadDemo() {
  std::ifstream in(std::string(QZ_SOURCE_DIR) + "/examples/demo.qz", std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

// The demo with a few bytes changed, dropped or put in.
std::string MutatedDemo(TRandom& rng, const std::string& demo) {
  static const char kBytes[] = {'"',    '|',    '%', '=', ',', '\n', '\r', '\x1a', '\x00',
                                '\xff', '\x84', '~', '$', '-', '9',  ' ',  '\t',   'E'};
  std::string s = demo;
  const int changes = Pick(rng, 1, 12);
  for (int i = 0; i < changes && !s.empty(); ++i) {
    const auto at = static_cast<std::size_t>(Pick(rng, 0, static_cast<int>(s.size()) - 1));
    const char byte = Chance(rng, 50) ? OneOf(rng, kBytes) : static_cast<char>(Pick(rng, 0, 255));
    switch (Pick(rng, 0, 2)) {
      case 0:
        s[at] = byte;
        break;
      case 1:
        s.erase(at, 1);
        break;
      default:
        s.insert(at, 1, byte);
        break;
    }
  }
  return s;
}

// Keeps the interpreter from doing anything and its output off the test's.
class TQuietInterpreter {
 public:
  TQuietInterpreter() {
    setenv("COMSPEC", "/bin/true", 1);
    std::fflush(stdout);
    SavedOut = dup(STDOUT_FILENO);
    const int devNull = open("/dev/null", O_WRONLY);
    dup2(devNull, STDOUT_FILENO);
    close(devNull);
  }
  ~TQuietInterpreter() {
    std::fflush(stdout);
    dup2(SavedOut, STDOUT_FILENO);
    close(SavedOut);
    unsetenv("COMSPEC");
  }
  TQuietInterpreter(const TQuietInterpreter&) = delete;
  TQuietInterpreter& operator=(const TQuietInterpreter&) = delete;

 private:
  int SavedOut;
};

struct RandomScripts : TAppTest {
  // A fresh application for the next script. A command that keeps the
  // screen waits a second each time; here every command clears it, so that
  // the storm stays fast. Without runCommands, commands are only prepared,
  // as their execution would, and not stored: starting the interpreter
  // costs much time under the sanitizers.
  void NewApp(bool runCommands = true) {
    app.reset();
    auto d = std::make_unique<THeadlessDriver>(80, 25);
    driver = d.get();
    app = std::make_unique<TScriptApp>(std::move(d), ComposeAboutText());
    app->RegisterSection("DOS", [runCommands](TScriptReader& r, TLoadContext& ctx) {
      TCommandContext commands(ctx, runCommands);
      LoadDos(r, commands);
    });
  }

  // A handful of events that a user or a terminal could send.
  void PushStorm(TRandom& rng, int count) {
    static const uint16_t kKeys[] = {
        kb::Enter, kb::Esc,  kb::Tab,      kb::ShiftTab, kb::Up,        kb::Down,  kb::Left,
        kb::Right, kb::Home, kb::End,      kb::PgUp,     kb::PgDn,      kb::Del,   kb::Back,
        kb::Ins,   kb::F1,   kb::F10,      kb::AltX,     kb::CtrlLeft,  kb::CtrlY, kb::Space,
        kb::F5,    kb::F6,   kb::CtrlPgUp, kb::CtrlPgDn, kb::Ctrl('E'), 0xFFFF,    0x0000};
    static const char* const kChars[] = {"a", "Z",    "1",    "3",    ".", ":", "/", " ",  "ä",
                                         "€", "\x01", "\x1b", "\x7f", "~", "%", "|", "\"", "漢"};
    static const uint16_t kCommands[] = {cmQuit, cmMenu, cmClose,  cmZoom,    cmResize, cmNext,
                                         cmPrev, cmOK,   cmCancel, cmDefault, cmAbout,  2000,
                                         2050,   2100,   2101,     0xFFFF};
    const TPoint size = driver->ScreenSize();
    for (int i = 0; i < count; ++i) {
      const int kind = Pick(rng, 0, 99);
      if (kind < 35) {
        driver->PushKey(OneOf(rng, kKeys), Chance(rng, 20) ? kb::ShiftState : 0);
      } else if (kind < 45) {
        const char letter = static_cast<char>(Pick(rng, 'A', 'Z'));
        driver->PushKey(kb::AltCode(letter), kb::AltState);
      } else if (kind < 65) {
        driver->PushText(OneOf(rng, kChars));
      } else if (kind < 85) {
        const int x = Pick(rng, -2, size.X + 2);
        const int y = Pick(rng, -2, size.Y + 2);
        static const uint16_t kMouse[] = {evMouseDown, evMouseUp, evMouseMove, evMouseAuto};
        if (Chance(rng, 40)) {
          driver->PushClick(x, y);
        } else if (Chance(rng, 20)) {
          TEvent wheel = TEvent::MouseAt(evMouseWheel, TPoint{x, y}, 0);
          wheel.Mouse.Wheel = Chance(rng, 50) ? mwUp : mwDown;
          driver->Push(wheel);
        } else {
          driver->Push(TEvent::MouseAt(OneOf(rng, kMouse), TPoint{x, y},
                                       static_cast<uint8_t>(Pick(rng, 0, 7)), Chance(rng, 20)));
        }
      } else if (kind < 92) {
        driver->Push(TEvent::Command(OneOf(rng, kCommands)));
      } else {
        driver->Resize(Pick(rng, 1, 12), Pick(rng, 1, 6));
        if (Chance(rng, 50)) driver->Resize(Pick(rng, 1, 200), Pick(rng, 1, 80));
      }
    }
  }

  // After the storm: button up, Esc and Alt-X until the run ends. A closer
  // belongs to one run and stops feeding when that run is over, or when the
  // run is still going after many rounds (a batch of batches may open
  // thousands of dialogs): then the driver runs dry and the test fails
  // instead of hanging.
  void PushCloser(int run, int roundsLeft) {
    driver->PushAction([this, run, roundsLeft] {
      if (run != CurrentRun) return;
      CheckScreen();
      if (roundsLeft == 0) {
        OutOfRounds = true;
        const TPoint size = driver->ScreenSize();
        for (int y = 0; y < size.Y; ++y) StuckScreen += driver->Row(y) + "\n";
        return;
      }
      // A held button is let go first: while it is held, keys wait.
      driver->PushMouse(evMouseUp, 0, 0);
      for (int i = 0; i < 3; ++i) driver->PushKey(kb::Esc);
      driver->PushKey(kb::AltX);
      PushCloser(run, roundsLeft - 1);
    });
  }

  // Nothing on the screen may reach a terminal as a control code: every cell
  // holds a character that can be drawn, or the right half of a wide one.
  void CheckScreen() {
    const TScreenBuffer& screen = driver->Screen();
    for (int y = 0; y < screen.Height(); ++y) {
      for (int x = 0; x < screen.Width(); ++x) {
        const char32_t c = screen.At(x, y).Ch;
        const bool control = c < 0x20 || (c >= 0x7F && c < 0xA0);
        const bool noCharacter = (c > 0x10FFFF && c != kRightHalf) || (c >= 0xD800 && c <= 0xDFFF);
        if ((control || noCharacter) && BadCell.empty())
          BadCell = "character " + std::to_string(static_cast<uint32_t>(c)) + " at " +
                    std::to_string(x) + "," + std::to_string(y);
      }
    }
  }

  // Loads the script, runs each object with a storm, then the menu loop.
  void Exercise(const std::string& script, uint32_t seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    TRandom rng(seed);
    Load(script);
    std::string where;
    try {
      TQuietInterpreter quiet;
      for (int n = 0; n < TScriptApp::kSlots; ++n) {
        if (app->Object(n) == nullptr) continue;
        where = "object " + std::to_string(n);
        PushStorm(rng, Pick(rng, 0, 25));
        driver->Resize(80, 25);
        PushCloser(++CurrentRun, kCloserRounds);
        app->ExecuteObject(n);
      }
      where = "menu loop";
      driver->Resize(Pick(rng, 1, 100), Pick(rng, 1, 40));
      for (int round = 0; round < 4; ++round) {
        driver->PushKey(kb::F10);
        PushStorm(rng, 30);
      }
      PushCloser(++CurrentRun, kCloserRounds);
      app->Run();
      ++CurrentRun;
      EXPECT_EQ(BadCell, "") << "script kept in " << WriteScript("failing_random.qz", script);
    } catch (const std::runtime_error& e) {
      ++CurrentRun;
      const std::string kept = WriteScript("failing_random.qz", script);
      ADD_FAILURE() << e.what() << " in " << where
                    << (OutOfRounds ? " (would not close):\n" + StuckScreen : "")
                    << "; the script is kept in " << kept;
    }
  }

  static constexpr int kCloserRounds = 20000;
  int CurrentRun = 0;
  bool OutOfRounds = false;
  std::string StuckScreen;
  std::string BadCell;
};

TEST_F(RandomScripts, ScriptsFromTheGrammarAlwaysEnd) {
  for (uint32_t seed = 1; seed <= 150; ++seed) {
    TRandom rng(seed);
    const std::string script = RandomScript(rng);
    NewApp();
    Exercise(script, seed);
    if (HasFailure()) break;
  }
}

TEST_F(RandomScripts, ChangedDemoScriptsAlwaysEnd) {
  const std::string demo = ReadDemo();
  ASSERT_FALSE(demo.empty());
  for (uint32_t seed = 1; seed <= 60; ++seed) {
    TRandom rng(seed * 7919);
    const std::string script = MutatedDemo(rng, demo);
    NewApp(false);
    Exercise(script, seed);
    if (HasFailure()) break;
  }
}

// Scripts that the fuzzers found: each object closes with one Esc.
TEST_F(RandomScripts, FoundScriptsCloseWithEsc) {
  const char* const kScripts[] = {
      // A label whose hot letter was ESC took the Esc key from its dialog.
      "OBJECT=INPUTBOX\nNR=1\nINPUT=\"~\x1b\x1b\x1b"
      "D~ateiname:\"\nEND\n",
      "OBJECT=INPUTBOX\nNR=1\nINPUT=\"~\x1b~\"\nEND\n",
  };
  for (const char* script : kScripts) {
    NewApp();
    Load(script);
    driver->PushKey(kb::Esc);
    EXPECT_NO_THROW(app->ExecuteObject(1)) << script;
    EXPECT_TRUE(driver->ScriptEmpty()) << script;
  }
}

}  // namespace
