/*
 * Runs the script application: it builds the screen parts, loads a script into object slots and
 * menu entries, and executes objects when their commands arrive. Loading goes through a reader
 * table, whose readers call back into StoreObject, AddPullDown and AddPullDownItem. A menu command
 * at or above cmObjectBase becomes a slot number in HandleEvent and goes to ExecuteObject. Nested
 * executions share Running, Depth and ReentryReported, which keep an object from running inside
 * itself.
 */
#include "app/script_app.h"

#include <cerrno>

#include "app/menu_building.h"
#include "app/program_sections.h"
#include "framework/cancel_by_key.h"
#include "framework/menu_bar.h"
#include "framework/menus.h"
#include "framework/message_box.h"
#include "framework/progress_work.h"
#include "framework/static_text.h"
#include "framework/status_line.h"
#include "platform/text.h"
#include "platform/tool_messages.h"

namespace {

// The progress window of long work: "Lese kunden.dbf … 45 %".
constexpr TProgressTexts kProgressTexts{
    .Title = "Bitte warten", .Reading = "Lese", .Of = "von", .Cancel = "Esc bricht ab."};

}  // namespace

std::string ComposeAboutText() {
  std::string s;
  s += kCenterCode;
  s += "QZ-Applikation QZ 1.0";
  for (const char* line : {"Skriptgesteuerte Menüoberfläche", "für Textterminals"}) {
    s += kLineBreakCode;
    s += kCenterCode;
    s += line;
  }
  return s;
}

TScriptApp::TScriptApp(std::unique_ptr<TScreenDriver> driver, std::string aboutText)
    : TApplication(std::move(driver)),
      AboutText(std::move(aboutText)),
      Sections(ProgramSectionTable()) {
  // Called here because a virtual call made while the base constructor runs could not yet reach
  // this class's overrides.
  InitScreenParts();
  SetLongWork(std::make_unique<TProgressWork>(*this, std::make_unique<TCancelByKey>(*this),
                                              kProgressTexts));
}

TScriptApp::~TScriptApp() = default;

// On a read error nothing is loaded, so the slots and the menu keep what they held.
int TScriptApp::LoadScript(const std::string& path) {
  const TScriptText script = ReadScriptFile(path);
  if (script.Error == 0) LoadScriptText(script.Bytes);
  return script.Error;
}

// The leading :: selects the free function; without it the name would find this member. The
// conversion of *this to TLoadContext works only inside the class, as that base is private.
void TScriptApp::LoadScriptText(std::string_view bytes) {
  ::LoadScriptText(bytes, Sections, *this);
  Redraw();
}

void TScriptApp::TellScriptNotOpened(const std::string& path, int openError) {
  const std::string name = text::VisibleEscapes(path);
  // ENOTDIR counts as missing too: a part of the path that should be a directory is something
  // else.
  const bool missing = openError == ENOENT || openError == ENOTDIR;
  const std::string text = missing ? "Die Skriptdatei " + name + " wurde nicht gefunden."
                                   : "Die Skriptdatei " + name + " lässt sich nicht öffnen (" +
                                         ErrorText(openError) + ").";
  MessageBox(*this, kCenterCode + text, mfError | mfOKButton);
}

void TScriptApp::RegisterSection(std::string type, TSectionReader reader) {
  Sections.Register(std::move(type), std::move(reader));
}

std::unique_ptr<TMenuBar> TScriptApp::InitMenuBar(const TRect& bounds) {
  TRect r = bounds;
  // One row at the top: bounds from Y 0 to 25 give the menu bar 0 to 1, and InitStatusLine takes
  // 24 to 25.
  r.B.Y = r.A.Y + 1;
  auto system = NewMenu(NewItem("~I~nfo", "F1", kb::F1, cmAbout), NewLine(),
                        NewItem("~P~rogrammende", "Alt-X", kb::AltX, cmQuit));
  return std::make_unique<TMenuBar>(r, NewMenu(NewSubMenu("~≡~", hcNoContext, std::move(system))));
}

std::unique_ptr<TStatusLine> TScriptApp::InitStatusLine(const TRect& bounds) {
  TRect r = bounds;
  r.A.Y = r.B.Y - 1;
  return std::make_unique<TStatusLine>(
      r, TStatusDefs{
             {0, 0xFFFF, {{"~F10~ Menü", kb::F10, cmMenu}, {"~Alt-X~ Exit", kb::AltX, cmQuit}}}});
}

void TScriptApp::HandleEvent(TEvent& event) {
  // The base class goes first; a command it has cleared no longer has What == evCommand and stops
  // at the next line.
  TApplication::HandleEvent(event);
  if (event.What != evCommand) return;
  const uint16_t command = event.Message.Command;
  if (command >= cmObjectBase) {
    ClearEvent(event);
    // The command cmObjectBase + 3 executes slot 3. The event is cleared beforehand, so it is
    // already used up while the object runs.
    ExecuteObject(command - cmObjectBase);
  } else if (command == cmAbout) {
    ClearEvent(event);
    ShowAbout();
  } else {
    ClearEvent(event);
  }
}

const char* TScriptApp::OutOfMemoryText() const {
  return "Für diesen Schritt reicht der Speicher nicht. Er wurde abgebrochen.";
}

void TScriptApp::ShowAbout() { MessageBox(*this, AboutText, mfInformation | mfOKButton); }

TScriptObject* TScriptApp::Object(int n) const {
  if (n < 0 || n >= kSlots) return nullptr;
  return Objects[static_cast<std::size_t>(n)].get();
}

// An empty slot or a number out of range counts as Done, so a menu item without an object does
// nothing.
TOutcome TScriptApp::ExecuteObject(int n) {
  TScriptObject* object = Object(n);
  if (object == nullptr || Desktop == nullptr) return TOutcome::Done;
  auto& running = Running[static_cast<std::size_t>(n)];
  if (running) {
    // Running an object again from inside itself would nest without end;
    // the user hears of it once per outermost execution.
    if (!ReentryReported) {
      ReentryReported = true;
      // The code is a single character; added directly to a literal it would move the pointer
      // instead of joining text.
      MessageBox(*this,
                 std::string(1, kCenterCode) +
                     "Dieses Objekt wird bereits ausgeführt und kann sich nicht selbst aufrufen.",
                 mfError | mfOKButton);
    }
    return TOutcome::Done;
  }
  running = true;
  ++Depth;
  // Example: object 3 runs object 5, which calls 3 again. That call is refused with a message,
  // further ones silently, until Depth falls from 2 through 1 to 0 and the report is rearmed.
  const auto leave = [&] {
    running = false;
    if (--Depth == 0) ReentryReported = false;
  };
  uint16_t result = cmCancel;
  try {
    result = Desktop->ExecView(object);
  } catch (...) {
    // An execution that memory ended may be started again.
    leave();
    throw;
  }
  leave();
  return object->Outcome(result);
}

TRect TScriptApp::DesktopExtent() { return Desktop != nullptr ? Desktop->GetExtent() : TRect(); }

void TScriptApp::StoreObject(int nr, std::unique_ptr<TScriptObject> object) {
  // A section without a valid number names no slot; its object is dropped.
  if (nr < 0 || nr >= kSlots) return;
  // A later object with the same number replaces and destroys the earlier one.
  Objects[static_cast<std::size_t>(nr)] = std::move(object);
}

void TScriptApp::AddPullDown(const std::string& title) {
  if (MenuBar != nullptr && MenuBar->Menu != nullptr) AppendPullDown(*MenuBar->Menu, title);
}

void TScriptApp::AddPullDownItem(const std::string& text, const std::string& param,
                                 uint16_t keyCode, uint16_t command) {
  if (MenuBar != nullptr && MenuBar->Menu != nullptr)
    AppendPullDownItem(*MenuBar->Menu, text, param, keyCode, command);
}
