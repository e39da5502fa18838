#pragma once

#include <array>
#include <memory>
#include <string>

#include "framework/menus.h"
#include "framework/program.h"
#include "script/loader.h"
#include "script/script_host.h"
#include "script/script_object.h"
#include "script/variables.h"

// Command numbers of the application; the object commands begin at
// cmObjectBase.
inline constexpr uint16_t cmAbout = 201;

// The application: menu bar with the system pull-down, status line, the
// table of script objects and the variables, and the dispatch of menu
// commands to numbered objects.
class TScriptApp : public TApplication, public TScriptHost, private TLoadContext {
 public:
  static constexpr int kSlots = kObjectSlots;

  TScriptApp(std::unique_ptr<TScreenDriver> driver, std::string aboutText);
  ~TScriptApp() override;

  // Reads the script; returns 0, or the number of an input error.
  int LoadScript(const std::string& path);
  // Loads a script from its bytes as they stand in the file.
  void LoadScriptText(std::string_view bytes);
  // Tells the user, over the empty desktop, that the script could not be
  // opened (openError is the errno of the open).
  void TellScriptNotOpened(const std::string& path, int openError);
  // Enters a further section type for the loader.
  void RegisterSection(std::string type, TSectionReader reader);

  void HandleEvent(TEvent& event) override;
  std::unique_ptr<TMenuBar> InitMenuBar(const TRect& bounds) override;
  std::unique_ptr<TStatusLine> InitStatusLine(const TRect& bounds) override;
  const char* OutOfMemoryText() const override;

  // TScriptHost
  TVariables& Vars() override { return Variables; }
  TOutcome ExecuteObject(int n) override;
  TGroup& GetDesktop() override { return *Desktop; }
  void RepaintNow() override { Repaint(); }
  void SuspendForChild(bool clearScreen) override { Suspend(clearScreen); }
  void ResumeAfterChild(bool clearScreen) override { Resume(clearScreen); }
  TLongWork& LongWork() override { return TProgram::LongWork(); }

  // The object in slot n, or nullptr.
  TScriptObject* Object(int n) const;
  void ShowAbout();

 private:
  // TLoadContext
  TScriptHost& Host() override { return *this; }
  TRect DesktopExtent() override;
  void StoreObject(int nr, std::unique_ptr<TScriptObject> object) override;
  void AddPullDown(const std::string& title) override;
  void AddPullDownItem(const std::string& text, const std::string& param, uint16_t keyCode,
                       uint16_t command) override;

  std::string AboutText;
  TVariables Variables;
  std::array<std::unique_ptr<TScriptObject>, kSlots> Objects;
  // Objects being executed right now, to refuse an object that would run
  // itself from inside its own execution.
  std::array<bool, kSlots> Running{};
  int Depth = 0;
  bool ReentryReported = false;
  TSectionTable Sections;
};

// The about text: the title line and the credit lines, each centred.
std::string ComposeAboutText();
