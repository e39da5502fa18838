// Scrolls the text viewer through a file a screen at a time, drawing each
// screen, and prints how many screens it drew a second. "uncached": once
// from the top to the end, so that each block is read from the file as the
// screens reach it; "cached": down through the first MiB again and again,
// which the viewer's blocks hold after a first pass. The file is indexed
// before the clock starts.
//
// usage: viewer_scroll FILE uncached|cached
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "framework/drivers/headless_driver.h"
#include "framework/program.h"
#include "viewers/text_line_collection.h"
#include "viewers/text_view_window.h"
#include "viewers/text_viewer.h"

namespace {

constexpr uint64_t kCachedBytes = uint64_t{1} << 20;
constexpr int kCachedPasses = 50;

// Draws every screen from the top down to the line `end`; returns how many.
int ScrollDown(TTextViewer& viewer, int end) {
  int screens = 0;
  for (int top = 0; top < end; top += viewer.Size.Y, ++screens) {
    viewer.ScrollTo(0, top);
    viewer.Draw();
  }
  return screens;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: viewer_scroll FILE uncached|cached\n");
    return 1;
  }
  const bool cached = std::string(argv[2]) == "cached";
  TApplication app(std::make_unique<THeadlessDriver>(80, 25));
  app.InitScreenParts();
  auto* window = app.Desktop->Insert(
      std::make_unique<TTextViewWindow>(TRect(0, 0, 80, 23), argv[1], 437, false));
  TTextViewer& viewer = *window->Viewer;
  viewer.Lines->IndexAll();
  viewer.SetLimit(viewer.Limit.X, static_cast<int>(viewer.Lines->Count()));
  const uint64_t size = viewer.Lines->IndexedBytes();
  int end = viewer.Limit.Y;
  if (cached) {
    end = static_cast<int>(viewer.Lines->CheckpointBefore(std::min(size, kCachedBytes)).Line);
    ScrollDown(viewer, end);
  }
  const int passes = cached ? kCachedPasses : 1;
  int screens = 0;
  const auto start = std::chrono::steady_clock::now();
  for (int pass = 0; pass < passes; ++pass) screens += ScrollDown(viewer, end);
  const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%d lines, %d passes, %.3f s, %.0f screens/s\n", end, passes, s, screens / s);
  // Closed while the program that runs its work is still whole.
  app.Desktop->Delete(window);
  return 0;
}
