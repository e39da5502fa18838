// Searches a text file for a text it does not hold, as F7 in the viewer does
// (every line, case-insensitively), and prints the time and the rate; the
// floor (text_search_floor) runs memmem over the mapped file.
#include <chrono>
#include <cstdio>
#include <memory>

#include "framework/drivers/headless_driver.h"
#include "framework/program.h"
#include "viewers/text_viewer.h"

int main(int argc, char** argv) {
  if (argc != 3) return 1;
  TApplication app(std::make_unique<THeadlessDriver>(80, 25));
  TTextViewer viewer(TRect(0, 0, 78, 21), nullptr, nullptr, argv[1]);
  if (!viewer.FileOpened) return 1;
  viewer.Lines->IndexAll();
  const auto start = std::chrono::steady_clock::now();
  const bool found = viewer.FindNext(argv[2]);
  const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%s, %.3f s, %.2f GB/s\n", found ? "found" : "not found", s,
              static_cast<double>(viewer.Lines->IndexedBytes()) / s / 1e9);
  return 0;
}
