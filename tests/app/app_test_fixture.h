#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>

#include "app/script_app.h"
#include "framework/drivers/headless_driver.h"
#include "script/text_tools.h"

// An object that only counts its executions.
class TCountingObject : public TScriptObject {
 public:
  TCountingObject(TScriptHost& host, int* counter)
      : TScriptObject(host, TRect(), ""), Counter(counter) {
    Hide();
  }
  uint16_t Execute() override {
    ++*Counter;
    return cmOK;
  }
  int* Counter;
};

// The real application on the headless driver, with a COUNTER section type
// whose objects count their executions.
struct TAppTest : testing::Test {
  TAppTest() {
    auto d = std::make_unique<THeadlessDriver>(80, 25);
    driver = d.get();
    app = std::make_unique<TScriptApp>(std::move(d), ComposeAboutText());
    app->RegisterSection("COUNTER", [this](TScriptReader& r, TLoadContext& ctx) {
      int nr = -1;
      ReadSectionLines(r, [&](std::string_view key, std::string_view value) {
        if (key == "NR") nr = ParseNumber(value);
      });
      ctx.StoreObject(nr, std::make_unique<TCountingObject>(ctx.Host(), &executions));
    });
  }
  static std::string WriteScript(const std::string& name, const std::string& content) {
    const std::string path = testing::TempDir() + name;
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }
  // Each test writes its own file: ctest runs tests side by side.
  void Load(const std::string& script) {
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "." + test->name() + ".qz";
    std::replace(name.begin(), name.end(), '/', '_');  // parameterised names
    ASSERT_EQ(app->LoadScript(WriteScript(name, script)), 0);
  }

  THeadlessDriver* driver = nullptr;
  std::unique_ptr<TScriptApp> app;
  int executions = 0;
};
