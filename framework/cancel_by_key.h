#pragma once

#include <cstdint>

#include "framework/events.h"
#include "framework/long_work.h"

class TProgram;

// The program's poller of long work. Between two pieces it looks at the
// input, at most once every kLookEveryMs: Esc or Ctrl-C cancels the work;
// every other event (a key typed ahead, a resize) is kept and comes after
// the work, in order. It looks at once at the first poll of a work.
class TCancelByKey : public TLongWork {
 public:
  static constexpr int64_t kLookEveryMs = 10;

  explicit TCancelByKey(TProgram& program) : Program(program) {}

  void Begin(std::string_view what) override;
  bool Poll(uint64_t done, uint64_t total) override;

  // Whether an event cancels long work.
  static bool Cancels(const TEvent& event);

 private:
  TProgram& Program;
  bool Looked = false;
  int64_t LastLookMs = 0;
};
