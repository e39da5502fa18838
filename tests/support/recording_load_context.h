#pragma once

// A load context for tests of the loader and the section readers: it keeps
// the objects that the readers store, in a table like the application's,
// and writes down every call in order.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "script/loader.h"
#include "script/script_object.h"
#include "tests/support/fake_script_host.h"

class TRecordingLoadContext : public TLoadContext {
  // First, so that it outlives the objects that execute in it.
  TFakeScriptHost OwnHost;

 public:
  static constexpr int kSlots = 101;

  // The objects execute in host; without one, in a fake host of its own.
  explicit TRecordingLoadContext(TScriptHost* host = nullptr)
      : Host_(host != nullptr ? *host : OwnHost) {}

  TScriptHost& Host() override { return Host_; }
  TRect DesktopExtent() override { return TRect(0, 0, 80, 23); }
  void StoreObject(int nr, std::unique_ptr<TScriptObject> object) override {
    Log.push_back("store " + std::to_string(nr));
    if (nr >= 0 && nr < kSlots) Objects[static_cast<std::size_t>(nr)] = std::move(object);
  }
  void AddPullDown(const std::string& title) override { Log.push_back("pulldown " + title); }
  void AddPullDownItem(const std::string& text, const std::string& param, uint16_t keyCode,
                       uint16_t command) override {
    Log.push_back("item " + text + "|" + param + "|" + std::to_string(keyCode) + "|" +
                  std::to_string(command));
  }

  // The object in slot nr as a T, or nullptr.
  template <class T>
  T* Get(int nr) const {
    return dynamic_cast<T*>(Objects[static_cast<std::size_t>(nr)].get());
  }

  std::vector<std::string> Log;
  std::array<std::unique_ptr<TScriptObject>, kSlots> Objects;

 private:
  TScriptHost& Host_;
};
