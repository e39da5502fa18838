#pragma once

#include <cstdint>

// Work that a view does in short steps between events, so that the program
// answers every key while it runs (indexing a big file, a search through
// it). The program runs steps while no input waits, and ticks each piece of
// work whenever it found no input.
class TBackgroundWork {
 public:
  virtual ~TBackgroundWork() = default;
  // True while steps are left to do.
  virtual bool Pending() const = 0;
  // Does one step of a few milliseconds at most.
  virtual void Step() = 0;
  // For looking at something now and then; nowMs is a steady clock.
  virtual void Tick(int64_t /*nowMs*/) {}
};
