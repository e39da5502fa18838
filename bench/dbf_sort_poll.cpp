// How long a table view's sort goes without asking its poller:
//   dbf_sort_poll TABLE [ROUNDS] [FIELD]
// Builds the sorted lines of TABLE (all records, four columns or those of
// FIELD) in byte and in German order with a poller that notes the time of
// each poll, and
// prints, for each order, the median of the rounds' longest time between
// two polls of the sort (and from the load's last poll to the sort's
// first), with the largest of the rounds. Esc is seen within that time and
// the poller's 10 ms.
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "framework/long_work.h"
#include "viewers/dbf_columns.h"
#include "viewers/dbf_line_builder.h"
#include "viewers/dbf_table.h"

namespace {

constexpr const char* kDefaultField = R"("NAME":20,"ORT":15,"PLZ":5,"BETRAG":10)";

double NowMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Notes the longest time between two polls from the load's last one on:
// the sort's polls tell all lines as done.
class TGapWork final : public TLongWork {
 public:
  bool Poll(uint64_t done, uint64_t total) override {
    const double now = NowMs();
    if (done == total && Last > 0) Longest = std::max(Longest, now - Last);
    Last = now;
    return true;
  }
  double Last = 0;
  double Longest = 0;
};

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const int rounds = argc > 2 ? std::atoi(argv[2]) : 5;
  const char* const field = argc > 3 ? argv[3] : kDefaultField;
  for (const TDbfOrder order : {TDbfOrder::Bytes, TDbfOrder::German}) {
    std::vector<double> gaps;
    for (int i = 0; i < rounds; ++i) {
      TDbfTable table;
      if (!table.Open(argv[1])) return 1;
      TDbfLines lines;
      TGapWork work;
      if (BuildDbfLines(table, ParseColumns(field).Columns, {}, order, std::size_t{1} << 40, lines,
                        &work) != TDbfBuildResult::Complete)
        return 1;
      gaps.push_back(work.Longest);
    }
    double largest = 0;
    for (const double g : gaps) largest = std::max(largest, g);
    std::printf(
        "%s order: longest time without a poll %.1f ms (median of %d rounds), largest %.1f ms\n",
        order == TDbfOrder::Bytes ? "byte" : "German", Median(gaps), rounds, largest);
  }
  return 0;
}
