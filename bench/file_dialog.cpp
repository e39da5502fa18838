// Opens the file dialog on a directory, headless, and ends right after its
// first frame is drawn. With a count, it then moves the focus and types
// letters that many times and compares the cost of one such key with the
// cost of redrawing the screen alone.
#include "framework/file_dialog.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "framework/drivers/headless_driver.h"
#include "framework/program.h"

namespace {

double MicrosSince(std::chrono::steady_clock::time_point start, long count) {
  const auto spent = std::chrono::steady_clock::now() - start;
  return std::chrono::duration<double, std::micro>(spent).count() / static_cast<double>(count);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: file_dialog DIR [KEYS]\n");
    return 1;
  }
  const std::string mask = std::string(argv[1]) + "/*.*";
  const long keys = argc == 3 ? std::atol(argv[2]) : 0;
  auto owned = std::make_unique<THeadlessDriver>(80, 25);
  THeadlessDriver* driver = owned.get();
  TApplication app(std::move(owned));
  app.InitScreenParts();

  double perKey = 0;
  double perRepaint = 0;
  if (keys > 0) {
    // Tab into the list; then Down and a letter in turn, each drawn.
    driver->PushKey(kb::Tab);
    driver->PushAction([&] {
      const auto start = std::chrono::steady_clock::now();
      for (long i = 0; i < keys; ++i) {
        TEvent e = i % 2 == 0 ? TEvent::Key(kb::Down) : TEvent::Char(i % 4 == 1 ? "r" : "b");
        app.Desktop->Current->HandleEvent(e);
        app.Repaint();
      }
      perKey = MicrosSince(start, keys);
      const auto floor = std::chrono::steady_clock::now();
      for (long i = 0; i < keys; ++i) {
        app.RequestRepaint();
        app.Repaint();
      }
      perRepaint = MicrosSince(floor, keys);
    });
  }
  driver->PushKey(kb::Esc);
  const TFileDialogResult result = ExecFileDialog(*app.Desktop, mask, "Datei", "~D~ateiname :");
  if (driver->FlushCount() == 0 || result.Command != cmCancel) return 1;
  if (keys > 0)
    std::printf("per key %.1f us, per repaint alone %.1f us, ratio %.2f\n", perKey, perRepaint,
                perKey / perRepaint);
  return 0;
}
