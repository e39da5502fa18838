#pragma once

#include <cstdint>
#include <string_view>

// Work that can take long (the lines of a big table built, a big file read)
// runs in bounded pieces and, between two of them, asks its poller whether
// to go on. The program's poller looks at the input there, so that keys and
// a lost terminal are noticed during the work; a progress display belongs
// here too, as a poller that draws.
class TLongWork {
 public:
  TLongWork() = default;
  virtual ~TLongWork() = default;
  TLongWork(const TLongWork&) = delete;
  TLongWork& operator=(const TLongWork&) = delete;

  // The work starts; what names it for the user (a file name, say).
  virtual void Begin(std::string_view what) { static_cast<void>(what); }
  // Between two pieces: done of total units (records, bytes; total 0 when
  // not known). False when the work is to stop because the user cancelled
  // it; the work then ends with what it has.
  virtual bool Poll(uint64_t done, uint64_t total) = 0;
  // The work has ended, finished or stopped.
  virtual void End() {}
};

// The poller of work that nobody can cancel: a command-line tool's, a test's.
class TUncancelledWork final : public TLongWork {
 public:
  bool Poll(uint64_t /*done*/, uint64_t /*total*/) override { return true; }
};

// Begin on construction and End on every way out of a scope.
class TLongWorkScope {
 public:
  TLongWorkScope(TLongWork& work, std::string_view what) : Work(work) { Work.Begin(what); }
  ~TLongWorkScope() { Work.End(); }
  TLongWorkScope(const TLongWorkScope&) = delete;
  TLongWorkScope& operator=(const TLongWorkScope&) = delete;

 private:
  TLongWork& Work;
};
