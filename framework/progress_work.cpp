#include "framework/progress_work.h"

#include "framework/program.h"

TProgressWork::TProgressWork(TProgram& program, std::unique_ptr<TLongWork> inner,
                             const TProgressTexts& texts)
    : Program(program), Inner(std::move(inner)), Texts(texts) {}

TProgressWork::~TProgressWork() { Close(); }

void TProgressWork::Begin(std::string_view what) {
  Inner->Begin(what);
  if (Depth++ > 0) return;
  What = what;
  StartMs = Program.NowMs();
}

bool TProgressWork::Poll(uint64_t done, uint64_t total) {
  if (!Inner->Poll(done, total)) return false;
  if (Depth == 0) return true;
  const int64_t now = Program.NowMs();
  const bool due =
      Window_ != nullptr ? now - DrawnMs >= kRedrawEveryMs : now - StartMs >= kShowAfterMs;
  if (due) Draw(done, total, now);
  return true;
}

void TProgressWork::End() {
  Inner->End();
  if (Depth == 0 || --Depth > 0) return;
  Close();
}

void TProgressWork::Draw(uint64_t done, uint64_t total, int64_t now) {
  DrawnMs = now;
  if (Window_ == nullptr) {
    TGroup& owner = Program.Desktop != nullptr ? static_cast<TGroup&>(*Program.Desktop) : Program;
    Window_ = owner.Insert(std::make_unique<TProgressWindow>(owner.GetExtent(), Texts));
  }
  Window_->Show(What, done, total);
  Program.Repaint();
}

// The window goes without a redraw of its own: what comes after the work
// draws the screen anew.
void TProgressWork::Close() {
  if (Window_ == nullptr) return;
  if (TGroup* owner = Window_->Owner) owner->Delete(Window_);
  Window_ = nullptr;
  Program.RequestRepaint();
}
