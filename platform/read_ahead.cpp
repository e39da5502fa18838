#include "platform/read_ahead.h"

#include <pthread.h>
#include <sys/mman.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <system_error>
#include <utility>

namespace {

constexpr std::size_t kLargePage = std::size_t{2} << 20;

}  // namespace

long long TReadAhead::Read(uint64_t offset, std::size_t count, uint64_t limit, const char*& bytes) {
  std::unique_lock lock(Mutex);
  Changed.wait(lock, [&] { return !Asked; });
  long long n = 0;
  int error = 0;
  if (Done && Ahead.Offset == offset && Ahead.Count == count) {
    std::swap(Front, Back);
    n = Ahead.Got;
    error = Ahead.Error;
  } else {
    MakeRoom(count);
    n = File.ReadAt(offset, Front, count);
    error = n < 0 ? errno : 0;
  }
  Done = false;
  bytes = Front;
  const uint64_t next = offset + count;
  if (n == static_cast<long long>(count) && next < limit && (Worker.joinable() || StartWorker())) {
    Ahead = TPiece{next, static_cast<std::size_t>(std::min<uint64_t>(count, limit - next))};
    Asked = true;
    lock.unlock();
    Changed.notify_all();
  }
  errno = error;
  return n;
}

// Called while the worker waits: the buffers grow to hold count bytes each,
// and what Front held is given up.
void TReadAhead::MakeRoom(std::size_t count) {
  if (count <= Half) return;
  const std::size_t half = (count + kLargePage / 2 - 1) / (kLargePage / 2) * (kLargePage / 2);
  // Room to start the halves at a large page; none of it is touched before
  // the advice, so that the first reads fault in large pages.
  Buffers = std::make_unique_for_overwrite<char[]>(2 * half + kLargePage);
  const auto address = reinterpret_cast<std::uintptr_t>(Buffers.get());
  Front = Buffers.get() + (kLargePage - address % kLargePage) % kLargePage;
  Back = Front + half;
  Half = half;
#ifdef MADV_HUGEPAGE
  ::madvise(Front, 2 * half, MADV_HUGEPAGE);
#endif
}

void TReadAhead::Stop() {
  if (Worker.joinable()) {
    Worker.request_stop();
    Worker.join();
  }
  Worker = std::jthread();
  Asked = false;
  Done = false;
}

// The worker starts with every signal blocked, as it inherits the mask of the
// thread that starts it; a system that cannot start it is read without it.
bool TReadAhead::StartWorker() {
  if (CannotStart) return false;
  sigset_t all;
  sigset_t before;
  sigfillset(&all);
  pthread_sigmask(SIG_SETMASK, &all, &before);
  try {
    Worker = std::jthread([this](const std::stop_token& stop) { Work(stop); });
  } catch (const std::system_error&) {
    CannotStart = true;
  }
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  return !CannotStart;
}

void TReadAhead::Work(const std::stop_token& stop) {
  std::unique_lock lock(Mutex);
  for (;;) {
    if (!Changed.wait(lock, stop, [&] { return Asked; })) return;
    const TPiece piece = Ahead;
    char* into = Back;
    lock.unlock();
    const long long n = File.ReadAt(piece.Offset, into, piece.Count);
    const int error = n < 0 ? errno : 0;
    lock.lock();
    Ahead.Got = n;
    Ahead.Error = error;
    Asked = false;
    Done = true;
    Changed.notify_all();
  }
}
