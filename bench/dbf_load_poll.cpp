// What looking at the input between the pieces of a table view's load costs:
//   dbf_load_poll TABLE [ROUNDS]
// Builds the lines of TABLE (all records, five columns, unsorted) without a
// poller, with the key poller (TCancelByKey on the headless driver) and with
// the program's own, which also draws the progress window (TProgressWork),
// in interleaved rounds, and prints the median CPU time of each and the
// median ratios with the 10th and 90th percentile of the per-round ratios.
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "framework/cancel_by_key.h"
#include "framework/drivers/headless_driver.h"
#include "framework/program.h"
#include "framework/progress_work.h"
#include "viewers/dbf_columns.h"
#include "viewers/dbf_line_builder.h"
#include "viewers/dbf_table.h"

namespace {

constexpr const char* kField = R"("NAME":20,"ORT":15,"PLZ":5,"BETRAG":10,"DATUM":8)";

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// The CPU time of one build; false when the table did not open or the build
// did not complete.
bool Build(const char* path, TLongWork* work, double& seconds) {
  TDbfTable table;
  if (!table.Open(path)) return false;
  TDbfLines lines;
  const double start = CpuSeconds();
  if (work != nullptr) work->Begin(path);
  const TDbfBuildResult result =
      BuildDbfLines(table, ParseColumns(kField).Columns, {}, TDbfOrder::Records,
                    std::size_t{1} << 40, lines, work);
  if (work != nullptr) work->End();
  seconds = CpuSeconds() - start;
  return result == TDbfBuildResult::Complete;
}

double Percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  return v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5)];
}

constexpr TProgressTexts kTexts{
    .Title = "Bitte warten", .Reading = "Lese", .Of = "von", .Cancel = "Esc bricht ab."};

void PrintRatio(const char* what, const std::vector<double>& ratios) {
  std::printf("%s: ratio %.3f (10th to 90th percentile %.3f to %.3f)\n", what,
              Percentile(ratios, 0.5), Percentile(ratios, 0.1), Percentile(ratios, 0.9));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const int rounds = argc > 2 ? std::atoi(argv[2]) : 15;
  TApplication app(std::make_unique<THeadlessDriver>(80, 25));
  app.InitScreenParts();
  TCancelByKey keys(app);
  TProgressWork progress(app, std::make_unique<TCancelByKey>(app), kTexts);
  TLongWork* const pollers[] = {nullptr, &keys, &progress};
  std::vector<double> times[3];
  std::vector<double> keyRatios;
  std::vector<double> progressRatios;
  for (int i = 0; i < rounds; ++i) {
    double t[3] = {};
    // Rotate which goes first, so that none always has the warmer cache.
    for (int k = 0; k < 3; ++k) {
      const int which = (i + k) % 3;
      if (!Build(argv[1], pollers[which], t[which])) return 1;
    }
    for (int k = 0; k < 3; ++k) times[k].push_back(t[k]);
    keyRatios.push_back(t[1] / t[0]);
    progressRatios.push_back(t[2] / t[0]);
  }
  std::printf(
      "without poller %.3f s, key poller %.3f s, with progress window %.3f s (median CPU time, "
      "%d rounds)\n",
      Percentile(times[0], 0.5), Percentile(times[1], 0.5), Percentile(times[2], 0.5), rounds);
  PrintRatio("key poller", keyRatios);
  PrintRatio("progress window", progressRatios);
  return 0;
}
