// Times how soon the text viewer answers keys while it indexes a big file
// and while it searches it, on the headless driver: a key "arrives" at a
// planned moment, and its time runs until the program waits for input again
// (handled and drawn), so the wait for a running step counts. Every step of
// the viewer's work is timed too. The floors, in the same rounds: the same
// keys with nothing running, and a plain pread + memchr over the file in
// pieces of the index's step size.
//
// usage: viewer_keys FILE NEEDLE [ROUNDS]   (NEEDLE: a text near the file's end)
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "framework/drivers/headless_driver.h"
#include "framework/program.h"
#include "viewers/text_line_collection.h"
#include "viewers/text_view_window.h"
#include "viewers/text_viewer.h"

namespace {

double NowMs() {
  return std::chrono::duration<double, std::milli>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Hands out keys at planned moments, 1 to 10 ms apart, and ends the loop
// once the phase is over.
class TKeyDriver : public THeadlessDriver {
 public:
  TKeyDriver() : THeadlessDriver(80, 25) {}

  bool WaitEvent(TEvent& event, int timeoutMs) override {
    double now = NowMs();
    if (Next == 0) Next = now;
    if (InFlight) {
      Latencies.push_back(now - Arrival);
      InFlight = false;
    }
    if (Over()) {
      event = TEvent::Command(cmQuit);
      return true;
    }
    if (now < Next && timeoutMs > 0)
      std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(
          std::min(Next - now, static_cast<double>(timeoutMs))));
    now = NowMs();
    if (now < Next) return false;
    const uint16_t key = !FirstKeys.empty() ? FirstKeys.front() : kKeys[Sent % kKeys.size()];
    if (!FirstKeys.empty()) FirstKeys.erase(FirstKeys.begin());
    ++Sent;
    event = TEvent::Key(key);
    Arrival = Next;
    InFlight = true;
    Next = now + Gap(Random);
    return true;
  }

  std::function<bool()> Over;
  std::vector<uint16_t> FirstKeys;
  std::vector<double> Latencies;
  std::size_t Sent = 0;

 private:
  static constexpr std::array<uint16_t, 8> kKeys = {kb::Down, kb::PgDn, kb::Up,   kb::PgDn,
                                                    kb::PgUp, kb::Down, kb::PgDn, kb::Up};
  std::mt19937 Random{7};
  std::uniform_real_distribution<double> Gap{1.0, 10.0};
  double Next = 0;
  double Arrival = 0;
  bool InFlight = false;
};

// The viewer's work, each step timed.
class TTimedWork : public TBackgroundWork {
 public:
  explicit TTimedWork(TTextViewer& viewer) : Viewer(viewer) {}
  bool Pending() const override { return Viewer.Pending(); }
  void Step() override {
    const double start = NowMs();
    Viewer.Step();
    Steps.push_back(NowMs() - start);
  }
  void Tick(int64_t nowMs) override { Viewer.Tick(nowMs); }

  std::vector<double> Steps;

 private:
  TTextViewer& Viewer;
};

enum class TBenchPhase { Indexing, Searching, Idle };

struct TTimes {
  std::vector<double> Keys;
  std::vector<double> Steps;
};

// One phase in a program of its own: the viewer in a window of the desktop.
TTimes RunPhase(const std::string& file, const std::string& needle, TBenchPhase phase) {
  auto owned = std::make_unique<TKeyDriver>();
  TKeyDriver& driver = *owned;
  TApplication app(std::move(owned));
  app.InitScreenParts();
  auto* window =
      app.Desktop->Insert(std::make_unique<TTextViewWindow>(TRect(0, 0, 80, 23), file, 437, false));
  TTextViewer& viewer = *window->Viewer;
  TTimedWork work(viewer);
  app.RemoveWork(&viewer);
  app.AddWork(&work);
  std::size_t keys = 0;
  switch (phase) {
    case TBenchPhase::Indexing:
      driver.Over = [&] { return !viewer.Pending(); };
      break;
    case TBenchPhase::Searching:
      viewer.Lines->IndexAll();
      viewer.SearchText = needle;
      driver.FirstKeys = {kb::ShiftF7};
      driver.Over = [&] { return driver.Sent > 0 && !viewer.Pending(); };
      break;
    case TBenchPhase::Idle:
      viewer.Lines->IndexAll();
      driver.Over = [&] { return ++keys > 400; };
      break;
  }
  app.Run();
  if (phase == TBenchPhase::Searching && !viewer.HasMatch)
    std::fprintf(stderr, "needle not found\n");
  app.RemoveWork(&work);
  return {driver.Latencies, work.Steps};
}

// pread and memchr over the file in pieces of the index's step size.
std::vector<double> FloorSteps(const std::string& file) {
  std::vector<double> steps;
  const int fd = open(file.c_str(), O_RDONLY);
  if (fd < 0) return steps;
  std::vector<char> piece(TTextLineCollection::kStepBytes);
  std::size_t lines = 0;
  off_t at = 0;
  for (;;) {
    const double start = NowMs();
    const ssize_t n = pread(fd, piece.data(), piece.size(), at);
    if (n <= 0) break;
    for (const char* p = piece.data();
         (p = static_cast<const char*>(
              std::memchr(p, '\n', static_cast<std::size_t>(piece.data() + n - p)))) != nullptr;
         ++p)
      ++lines;
    steps.push_back(NowMs() - start);
    at += n;
  }
  close(fd);
  if (lines == 0) std::fprintf(stderr, "no lines\n");
  return steps;
}

double Quantile(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const auto i = static_cast<std::size_t>(std::lround(q * static_cast<double>(v.size() - 1)));
  return v[std::min(i, v.size() - 1)];
}

void Print(const char* what, const std::vector<double>& v) {
  std::printf("  %-22s n=%6zu  p50 %6.2f  p99 %6.2f  max %6.2f ms\n", what, v.size(),
              Quantile(v, 0.5), Quantile(v, 0.99), Quantile(v, 1.0));
}

void Append(std::vector<double>& to, const std::vector<double>& from) {
  to.insert(to.end(), from.begin(), from.end());
}

// The times of one round, or of all rounds together.
struct TRound {
  TTimes Indexing;
  TTimes Searching;
  TTimes Idle;
  std::vector<double> Floor;

  void Add(const TRound& r) {
    Append(Indexing.Keys, r.Indexing.Keys);
    Append(Indexing.Steps, r.Indexing.Steps);
    Append(Searching.Keys, r.Searching.Keys);
    Append(Searching.Steps, r.Searching.Steps);
    Append(Idle.Keys, r.Idle.Keys);
    Append(Floor, r.Floor);
  }
  void Print() const {
    ::Print("key while indexing", Indexing.Keys);
    ::Print("key while searching", Searching.Keys);
    ::Print("key, nothing running", Idle.Keys);
    ::Print("index step", Indexing.Steps);
    ::Print("search step", Searching.Steps);
    ::Print("floor step", Floor);
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: viewer_keys FILE NEEDLE [ROUNDS]\n");
    return 1;
  }
  const std::string file = argv[1];
  const std::string needle = argv[2];
  const int rounds = argc > 3 ? std::atoi(argv[3]) : 3;
  TRound all;
  std::vector<double> ratios;
  for (int r = 0; r < rounds; ++r) {
    TRound round;
    round.Indexing = RunPhase(file, needle, TBenchPhase::Indexing);
    round.Searching = RunPhase(file, needle, TBenchPhase::Searching);
    round.Idle = RunPhase(file, needle, TBenchPhase::Idle);
    round.Floor = FloorSteps(file);
    std::printf("round %d\n", r + 1);
    round.Print();
    ratios.push_back(Quantile(round.Indexing.Steps, 0.5) / Quantile(round.Floor, 0.5));
    all.Add(round);
  }
  std::printf("all rounds\n");
  all.Print();
  std::printf("  index step p50 / floor step p50: %.2f (%.2f-%.2f over rounds)\n",
              Quantile(ratios, 0.5), Quantile(ratios, 0.0), Quantile(ratios, 1.0));
  return 0;
}
