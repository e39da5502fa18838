// What looking at the input between the pieces of a table view's load costs:
//   dbf_load_poll TABLE [ROUNDS]
// Builds the lines of TABLE (all records, five columns, unsorted) without a
// poller and with the program's own (TCancelByKey on the headless driver),
// in interleaved rounds, and prints the median CPU time of each and the
// median ratio with the 10th and 90th percentile of the per-round ratios.
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "framework/drivers/headless_driver.h"
#include "framework/program.h"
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
  const TDbfBuildResult result = BuildDbfLines(table, ParseColumns(kField).Columns, {}, false,
                                               std::size_t{1} << 40, lines, work);
  if (work != nullptr) work->End();
  seconds = CpuSeconds() - start;
  return result == TDbfBuildResult::Complete;
}

double Percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  return v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5)];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const int rounds = argc > 2 ? std::atoi(argv[2]) : 15;
  TApplication app(std::make_unique<THeadlessDriver>(80, 25));
  std::vector<double> plain;
  std::vector<double> polled;
  std::vector<double> ratios;
  for (int i = 0; i < rounds; ++i) {
    double a = 0;
    double b = 0;
    // Alternate which goes first, so that neither always has the warmer cache.
    const bool pollFirst = i % 2 == 1;
    if (pollFirst && !Build(argv[1], &app.LongWork(), b)) return 1;
    if (!Build(argv[1], nullptr, a)) return 1;
    if (!pollFirst && !Build(argv[1], &app.LongWork(), b)) return 1;
    plain.push_back(a);
    polled.push_back(b);
    ratios.push_back(b / a);
  }
  std::printf("without poller %.3f s, with poller %.3f s (median CPU time, %d rounds)\n",
              Percentile(plain, 0.5), Percentile(polled, 0.5), rounds);
  std::printf("ratio %.3f (10th to 90th percentile %.3f to %.3f)\n", Percentile(ratios, 0.5),
              Percentile(ratios, 0.1), Percentile(ratios, 0.9));
  return 0;
}
