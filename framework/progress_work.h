#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "framework/long_work.h"
#include "framework/progress_window.h"

class TProgram;

// The program's poller of long work with a progress window. Work that has
// run for kShowAfterMs gets a window on the desktop ("Reading NAME … 45 %",
// a bar and the count so far), brought up to date at most every
// kRedrawEveryMs; shorter work shows nothing at all. Whether to go on is
// the inner poller's to say (Esc and Ctrl-C cancel). Work begun inside
// other work shares the outer one's window.
class TProgressWork : public TLongWork {
 public:
  static constexpr int64_t kShowAfterMs = 333;
  static constexpr int64_t kRedrawEveryMs = 200;

  // texts must outlive the poller.
  TProgressWork(TProgram& program, std::unique_ptr<TLongWork> inner, const TProgressTexts& texts);
  ~TProgressWork() override;
  TProgressWork(const TProgressWork&) = delete;
  TProgressWork& operator=(const TProgressWork&) = delete;

  void Begin(std::string_view what) override;
  bool Poll(uint64_t done, uint64_t total) override;
  void End() override;

  // The window while it shows, else nullptr.
  const TProgressWindow* Window() const { return Window_; }

 private:
  void Draw(uint64_t done, uint64_t total, int64_t now);
  void Close();

  TProgram& Program;
  std::unique_ptr<TLongWork> Inner;
  const TProgressTexts& Texts;
  int Depth = 0;
  std::string What;
  int64_t StartMs = 0;
  int64_t DrawnMs = 0;
  TProgressWindow* Window_ = nullptr;
};
