// The cost of one Down key in an open pull-down of 10, 300,000 and
// 1,000,000 entries, on the headless driver, beside a floor: a plain loop
// that clears a screen buffer, draws a box of the same size into it and
// copies it, as one repaint must. A box of 10 entries shows fewer rows than
// the screen holds; 30 entries fill it as the long menus do, so "1,000,000
// / 30" compares boxes of the same size. Every key is timed on its own; the
// program prints median, 99th percentile and mean per key, and the ratios.
//
// Usage: menu_keys [KEYS]   (default 20000 keys per case)

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "framework/drivers/headless_driver.h"
#include "framework/menu_bar.h"
#include "framework/menus.h"
#include "framework/program.h"

namespace {

using TClock = std::chrono::steady_clock;

constexpr int kWidth = 80;
constexpr int kHeight = 25;

struct TStats {
  double Median = 0;
  double P99 = 0;
  double Mean = 0;
};

TStats StatsOf(std::vector<double> us) {
  TStats s;
  if (us.empty()) return s;
  std::sort(us.begin(), us.end());
  s.Median = us[us.size() / 2];
  s.P99 = us[std::min(us.size() - 1, us.size() * 99 / 100)];
  double sum = 0;
  for (double u : us) sum += u;
  s.Mean = sum / static_cast<double>(us.size());
  return s;
}

// A program whose bar has one pull-down of the given number of entries.
class TBenchApp : public TApplication {
 public:
  TBenchApp(std::unique_ptr<TScreenDriver> driver, int entries)
      : TApplication(std::move(driver)), Entries(entries) {
    InitScreenParts();
  }
  std::unique_ptr<TMenuBar> InitMenuBar(const TRect& bounds) override {
    auto list = NewMenu();
    // Names of one width, so that every case draws a box of one width.
    for (int i = 1; i <= Entries; ++i) {
      char name[32];
      std::snprintf(name, sizeof name, "Eintrag %07d", i);
      list->Add(NewItem(name, "", kb::NoKey, 100));
    }
    return std::make_unique<TMenuBar>(bounds,
                                      NewMenu(NewSubMenu("~L~iste", hcNoContext, std::move(list))));
  }

 private:
  int Entries;
};

// Opens the pull-down and times each of keys Down presses: from one
// stamp to the next lie the key's handling and the repaint after it.
std::vector<double> MenuDownKeys(int entries, int keys) {
  auto owned = std::make_unique<THeadlessDriver>(kWidth, kHeight);
  THeadlessDriver& driver = *owned;
  TBenchApp app(std::move(owned), entries);
  std::vector<TClock::time_point> stamps;
  stamps.reserve(static_cast<std::size_t>(keys) + 1);
  driver.Push(TEvent::Command(cmMenu));
  driver.PushKey(kb::Down);  // opens the pull-down
  for (int k = 0; k < keys; ++k) {
    driver.PushAction([&stamps] { stamps.push_back(TClock::now()); });
    driver.PushKey(kb::Down);
  }
  driver.PushAction([&stamps] { stamps.push_back(TClock::now()); });
  driver.PushKey(kb::Esc);
  driver.PushKey(kb::Esc);
  driver.Push(TEvent::Command(cmQuit));
  app.Run();
  std::vector<double> us;
  for (std::size_t i = 1; i < stamps.size(); ++i)
    us.push_back(std::chrono::duration<double, std::micro>(stamps[i] - stamps[i - 1]).count());
  return us;
}

// The floor: per key, clear the screen, draw a framed box of 23 rows with
// one highlighted row, and copy the screen as a driver's flush does.
std::vector<double> FloorKeys(int keys) {
  TScreenBuffer screen(kWidth, kHeight);
  TScreenBuffer shown(kWidth, kHeight);
  std::vector<double> us;
  us.reserve(static_cast<std::size_t>(keys));
  const std::string row = "Eintrag 1000000";
  for (int k = 0; k < keys; ++k) {
    const auto start = TClock::now();
    screen.Fill(TCell{U'░', 0x71});
    for (int y = 1; y < kHeight - 1; ++y) {
      const uint8_t attr = y == 1 + k % (kHeight - 3) ? 0x20 : 0x70;
      for (int x = 0; x < 20; ++x) {
        char32_t c = U' ';
        if (y == 1 || y == kHeight - 2) c = U'─';
        if (x == 0 || x == 19) c = U'│';
        if (x >= 2 && x - 2 < static_cast<int>(row.size())) c = static_cast<char32_t>(row[x - 2]);
        screen.At(x, y) = TCell{c, attr};
      }
    }
    shown = screen;
    us.push_back(std::chrono::duration<double, std::micro>(TClock::now() - start).count());
  }
  return us;
}

void Print(const char* name, const TStats& s) {
  std::printf("%-24s median %8.2f us   p99 %8.2f us   mean %8.2f us\n", name, s.Median, s.P99,
              s.Mean);
}

}  // namespace

int main(int argc, char** argv) {
  const int keys = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20000;
  std::printf("%d Down keys per case, screen %d x %d\n", keys, kWidth, kHeight);
  const TStats floor = StatsOf(FloorKeys(keys));
  Print("floor (one box drawn)", floor);
  const TStats ten = StatsOf(MenuDownKeys(10, keys));
  Print("10 entries", ten);
  const TStats full = StatsOf(MenuDownKeys(30, keys));
  Print("30 entries (full box)", full);
  const TStats mid = StatsOf(MenuDownKeys(300000, keys));
  Print("300,000 entries", mid);
  const TStats million = StatsOf(MenuDownKeys(1000000, keys));
  Print("1,000,000 entries", million);
  std::printf("ratio 300,000 / 10 entries:   median %.2f  mean %.2f\n", mid.Median / ten.Median,
              mid.Mean / ten.Mean);
  std::printf("ratio 1,000,000 / 30 entries: median %.2f  mean %.2f\n",
              million.Median / full.Median, million.Mean / full.Mean);
  std::printf("ratio 1,000,000 / 10 entries: median %.2f  mean %.2f\n", million.Median / ten.Median,
              million.Mean / ten.Mean);
  std::printf("ratio 10 entries / floor:     median %.2f  mean %.2f\n", ten.Median / floor.Median,
              ten.Mean / floor.Mean);
  return 0;
}
