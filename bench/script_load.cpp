// Loads a script file with the loader and its standard section table, into a
// context that only counts what the menu would get.

#include <cstdio>
#include <memory>
#include <string>

#include "script/loader.h"
#include "tests/support/fake_script_host.h"

namespace {

class TCountingContext : public TLoadContext {
 public:
  TScriptHost& Host() override { return FakeHost; }
  TRect DesktopExtent() override { return TRect(0, 1, 80, 24); }
  void StoreObject(int /*nr*/, std::unique_ptr<TScriptObject> /*object*/) override {}
  void AddPullDown(const std::string& title) override {
    ++PullDowns;
    Bytes += title.size();
  }
  void AddPullDownItem(const std::string& text, const std::string& /*param*/, uint16_t /*keyCode*/,
                       uint16_t command) override {
    ++Items;
    Bytes += text.size() + command;
  }

  TFakeScriptHost FakeHost;
  long PullDowns = 0;
  long Items = 0;
  unsigned long Bytes = 0;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: script_load script\n");
    return 2;
  }
  TCountingContext ctx;
  const int error = LoadScript(argv[1], StandardSectionTable(), ctx);
  std::printf("%ld pull-downs, %ld items, %lu\n", ctx.PullDowns, ctx.Items, ctx.Bytes);
  return error;
}
