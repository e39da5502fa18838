#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>

#include "framework/geometry.h"
#include "framework/keys.h"

class TView;
struct TDirEntry;

// Event classes.
inline constexpr uint16_t evNothing = 0x0000;
inline constexpr uint16_t evMouseDown = 0x0001;
inline constexpr uint16_t evMouseUp = 0x0002;
inline constexpr uint16_t evMouseMove = 0x0004;
inline constexpr uint16_t evMouseAuto = 0x0008;
inline constexpr uint16_t evMouseWheel = 0x0020;
inline constexpr uint16_t evKeyDown = 0x0010;
inline constexpr uint16_t evCommand = 0x0100;
inline constexpr uint16_t evBroadcast = 0x0200;
inline constexpr uint16_t evMouse =
    evMouseDown | evMouseUp | evMouseMove | evMouseAuto | evMouseWheel;
inline constexpr uint16_t evKeyboard = evKeyDown;
inline constexpr uint16_t evMessage = 0xFF00;
// A screen resize reported by the driver; the program handles it itself.
inline constexpr uint16_t evScreenResize = 0x4000;

// Mouse buttons and wheel directions.
inline constexpr uint8_t mbLeftButton = 0x01;
inline constexpr uint8_t mbRightButton = 0x02;
inline constexpr uint8_t mbMiddleButton = 0x04;
inline constexpr int mwUp = -1;
inline constexpr int mwDown = 1;

// Commands of the framework.
inline constexpr uint16_t cmValid = 0;
inline constexpr uint16_t cmQuit = 1;
inline constexpr uint16_t cmError = 2;
inline constexpr uint16_t cmMenu = 3;
inline constexpr uint16_t cmClose = 4;
inline constexpr uint16_t cmZoom = 5;
inline constexpr uint16_t cmResize = 6;
inline constexpr uint16_t cmNext = 7;
inline constexpr uint16_t cmPrev = 8;
inline constexpr uint16_t cmOK = 10;
inline constexpr uint16_t cmCancel = 11;
inline constexpr uint16_t cmYes = 12;
inline constexpr uint16_t cmNo = 13;
inline constexpr uint16_t cmDefault = 14;
// Broadcasts.
inline constexpr uint16_t cmReceivedFocus = 50;
inline constexpr uint16_t cmReleasedFocus = 51;
inline constexpr uint16_t cmCommandSetChanged = 52;
inline constexpr uint16_t cmScrollBarChanged = 53;
inline constexpr uint16_t cmScrollBarClicked = 54;
inline constexpr uint16_t cmSelectWindowNum = 55;
inline constexpr uint16_t cmListItemSelected = 56;
// The program tells its views that the screen changed size.
inline constexpr uint16_t cmScreenResized = 70;
// Standard dialogs.
inline constexpr uint16_t cmFileOpen = 800;
inline constexpr uint16_t cmChangeDir = 804;
inline constexpr uint16_t cmRevert = 805;

inline constexpr uint16_t hcNoContext = 0;

struct TKeyEvent {
  uint16_t KeyCode = 0;         // scan code << 8 | character code
  uint8_t ControlKeyState = 0;  // kb::ShiftState, kb::CtrlState, kb::AltState
  std::string Text;             // the typed character as UTF-8, empty for other keys

  uint8_t CharCode() const { return static_cast<uint8_t>(KeyCode & 0xFF); }
  uint8_t ScanCode() const { return static_cast<uint8_t>(KeyCode >> 8); }
};

struct TMouseEvent {
  TPoint Where;         // global screen coordinates
  uint8_t Buttons = 0;  // mb* bits held
  bool DoubleClick = false;
  int Wheel = 0;  // mwUp or mwDown for evMouseWheel
};

// What a command or broadcast carries, checked by type: the view it concerns
// (the sender, the view that took the focus, the window to close; after a
// ClearEvent the view that handled it), the entry a file list focused, or the
// path a directory tree focused. Each getter answers nullptr when the message
// carries something else or nothing.
class TMessageInfo {
 public:
  TMessageInfo() = default;
  // Implicit, so that a sender writes its payload as it is.
  TMessageInfo(std::nullptr_t) {}
  TMessageInfo(TView* view) : Value(view) {}
  TMessageInfo(const TDirEntry* entry) : Value(entry) {}
  TMessageInfo(const std::string* path) : Value(path) {}

  TView* View() const { return Get<TView*>(); }
  const TDirEntry* Entry() const { return Get<const TDirEntry*>(); }
  const std::string* Path() const { return Get<const std::string*>(); }

 private:
  template <class T>
  T Get() const {
    const T* held = std::get_if<T>(&Value);
    return held != nullptr ? *held : nullptr;
  }

  std::variant<std::monostate, TView*, const TDirEntry*, const std::string*> Value;
};

struct TMessageEvent {
  uint16_t Command = 0;
  TMessageInfo Info;
};

struct TEvent {
  uint16_t What = evNothing;
  TKeyEvent KeyDown;
  TMouseEvent Mouse;
  TMessageEvent Message;

  static TEvent Key(uint16_t keyCode, uint8_t shift = 0);
  static TEvent Char(const std::string& utf8);
  static TEvent Command(uint16_t command, TMessageInfo info = {});
  static TEvent Broadcast(uint16_t command, TMessageInfo info = {});
  static TEvent MouseAt(uint16_t what, TPoint where, uint8_t buttons = mbLeftButton,
                        bool doubleClick = false);
};
