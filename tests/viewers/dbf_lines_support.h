#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "viewers/dbf_lines.h"

// The lines, in their order.
inline std::vector<std::string> AllLines(const TDbfLines& lines) {
  std::vector<std::string> all;
  for (std::size_t i = 0; i < lines.Count(); ++i) all.emplace_back(lines.At(i));
  return all;
}

// count lines for sorts: line i is beginnings[i % n] followed by the pieces
// that the digits of i / n choose (in base pieces.size()); every seventh
// line twice.
inline std::vector<std::string> LinesOfPieces(const std::vector<std::string>& beginnings,
                                              const std::vector<std::string>& pieces, int count) {
  std::vector<std::string> lines;
  const auto n = static_cast<int>(beginnings.size());
  const auto base = static_cast<int>(pieces.size());
  for (int i = 0; i < count; ++i) {
    std::string line = beginnings[static_cast<std::size_t>(i % n)];
    for (int d = i / n; d > 0; d /= base) line += pieces[static_cast<std::size_t>(d % base)];
    lines.push_back(line);
    if (i % 7 == 0) lines.push_back(line);
  }
  return lines;
}
