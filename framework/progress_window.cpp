#include "framework/progress_window.h"

#include <algorithm>
#include <memory>

#include "framework/static_text.h"
#include "platform/text.h"

namespace {

constexpr int kMargin = 4;
constexpr std::string_view kFilled = "█";
constexpr std::string_view kEmpty = "░";

std::string Repeated(std::string_view s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

TRect Centred(const TRect& owner) {
  const int x = owner.A.X + std::max(0, (owner.Width() - TProgressWindow::kWidth) / 2);
  const int y = owner.A.Y + std::max(0, (owner.Height() - TProgressWindow::kHeight) / 2);
  return TRect(x, y, x + TProgressWindow::kWidth, y + TProgressWindow::kHeight);
}

}  // namespace

TProgressLines MakeProgressLines(const TProgressTexts& texts, std::string_view what, uint64_t done,
                                 uint64_t total, int width) {
  const int cells = std::max(0, width - 2 * kMargin);
  const bool known = total > 0;
  const uint64_t shown = known ? std::min(done, total) : done;
  const int percent = known ? static_cast<int>(shown * 100 / total) : 0;
  std::string suffix = " …";
  if (known) suffix += " " + std::to_string(percent) + " %";
  // The name gives way to the rest of the heading.
  const std::size_t fixed = text::CharCount(texts.Reading) + 1 + text::CharCount(suffix);
  const std::size_t room =
      static_cast<std::size_t>(cells) > fixed ? static_cast<std::size_t>(cells) - fixed : 0;
  TProgressLines lines;
  lines.Heading =
      std::string(texts.Reading) + " " + text::CutChars(text::VisibleEscapes(what), room) + suffix;
  const int filled = known ? static_cast<int>(shown * static_cast<uint64_t>(cells) / total) : 0;
  lines.Bar = Repeated(kFilled, filled) + Repeated(kEmpty, cells - filled);
  lines.Count = text::GroupedNumber(shown);
  if (known) lines.Count += " " + std::string(texts.Of) + " " + text::GroupedNumber(total);
  return lines;
}

TProgressWindow::TProgressWindow(const TRect& ownerExtent, const TProgressTexts& texts)
    : TDialog(Centred(ownerExtent), texts.Title), Texts(texts) {
  // Nothing to close or move: the window goes when the work ends.
  Flags = 0;
  const int right = kWidth - kMargin;
  Heading = Insert(std::make_unique<TStaticText>(TRect(kMargin, 2, right, 3), ""));
  Bar = Insert(std::make_unique<TStaticText>(TRect(kMargin, 3, right, 4), ""));
  Count = Insert(std::make_unique<TStaticText>(TRect(kMargin, 4, right, 5), ""));
  Insert(std::make_unique<TStaticText>(TRect(kMargin, 6, right, 7), texts.Cancel));
}

void TProgressWindow::Show(std::string_view what, uint64_t done, uint64_t total) {
  const TProgressLines lines = MakeProgressLines(Texts, what, done, total, kWidth);
  Heading->Text = lines.Heading;
  Bar->Text = lines.Bar;
  Count->Text = lines.Count;
  DrawView();
}
