/*
 * Wraps another load context so that a test can run the commands of a script or merely check them
 * while it loads. Only StoreObject changes anything; the other calls go straight to the inner
 * context, which must outlive this one.
 */
#pragma once

#include <memory>
#include <string>

#include "commands/dos_command.h"
#include "script/loader.h"

// Passes the loader's calls on, but stores commands so that they clear the
// screen, or only prepares them.
class TCommandContext : public TLoadContext {
 public:
  TCommandContext(TLoadContext& inner, bool run) : Inner(inner), Run(run) {}
  TScriptHost& Host() override { return Inner.Host(); }
  TRect DesktopExtent() override { return Inner.DesktopExtent(); }
  void StoreObject(int nr, std::unique_ptr<TScriptObject> object) override {
    if (const auto* dos = dynamic_cast<TDosCommand*>(object.get())) {
      const std::string& line = dos->GetCommandLine();
      if (!Run) {
        // The command object is dropped afterwards, so the inner context never sees it.
        PrepareCall(line, Host().Vars());
        return;
      }
      // An empty line is kept apart because substr(3) would throw on it.
      if (!dos->ClearsScreen())
        object = std::make_unique<TDosCommand>(Host(), line.empty() ? "" : line.substr(3), true);
    }
    Inner.StoreObject(nr, std::move(object));
  }
  void AddPullDown(const std::string& title) override { Inner.AddPullDown(title); }
  void AddPullDownItem(const std::string& text, const std::string& param, uint16_t keyCode,
                       uint16_t command) override {
    Inner.AddPullDownItem(text, param, keyCode, command);
  }

 private:
  TLoadContext& Inner;
  bool Run;
};
