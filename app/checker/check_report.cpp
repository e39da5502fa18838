/*
 * Findings pile up in the order the checks make them.
 */
#include "app/checker/check_report.h"

#include <algorithm>

void TCheckReport::Warn(int line, std::string text) { Warnings.push_back({line, std::move(text)}); }

std::vector<TCheckWarning> TCheckReport::InLineOrder() const {
  std::vector<TCheckWarning> sorted = Warnings;
  // Sorting works on a copy, so Warnings keeps its own order.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const TCheckWarning& a, const TCheckWarning& b) { return a.Line < b.Line; });
  return sorted;
}
