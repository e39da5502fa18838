#include "platform/read_ahead.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <string>
#include <thread>

#include "platform/viewed_file.h"
#include "tests/support/scratch_dir.h"

namespace {

std::string Bytes(std::size_t n) {
  std::string s(n, '\0');
  for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>('a' + i * 7 % 26);
  return s;
}

// Every read gives what the file holds there, whether the piece read ahead
// is the one asked for or not.
TEST(ReadAhead, GivesTheFilesBytesInOrderAndOutOfIt) {
  TScratchDir dir;
  const std::string text = Bytes(5000);
  TViewedFile file;
  ASSERT_EQ(file.Open(dir.Write("t.txt", text)), 0);
  struct Case {
    uint64_t offset;
    std::size_t count;
    long long got;
  };
  const Case reads[] = {
      {0, 1000, 1000},  {1000, 1000, 1000}, {2000, 1000, 1000},  // in order
      {3500, 700, 700},                                          // a jump ahead
      {0, 4, 4},        {4, 3000, 3000},                         // back, then longer
      {4990, 100, 10},                                           // past the end
  };
  TReadAhead ahead(file);
  for (const Case& r : reads) {
    SCOPED_TRACE(testing::Message() << "at " << r.offset << ", " << r.count);
    const char* bytes = nullptr;
    ASSERT_EQ(ahead.Read(r.offset, r.count, text.size(), bytes), r.got);
    EXPECT_EQ(std::string(bytes, static_cast<std::size_t>(r.got)),
              text.substr(static_cast<std::size_t>(r.offset), r.count));
  }
}

std::atomic<bool> gotSignal{false};
void NoteSignal(int /*signal*/) { gotSignal = true; }

// A signal that the main thread holds back waits for it: the worker takes
// none, so a handler never runs beside the main thread.
TEST(ReadAhead, TheWorkerTakesNoSignal) {
  TScratchDir dir;
  TViewedFile file;
  ASSERT_EQ(file.Open(dir.Write("t.txt", Bytes(1 << 16))), 0);
  TReadAhead ahead(file);
  const char* bytes = nullptr;
  ASSERT_EQ(ahead.Read(0, 1024, 1 << 16, bytes), 1024);  // starts the worker

  struct sigaction action {};
  struct sigaction before {};
  action.sa_handler = NoteSignal;
  ASSERT_EQ(sigaction(SIGUSR1, &action, &before), 0);
  sigset_t usr1;
  sigemptyset(&usr1);
  sigaddset(&usr1, SIGUSR1);
  ASSERT_EQ(pthread_sigmask(SIG_BLOCK, &usr1, nullptr), 0);
  gotSignal = false;
  ASSERT_EQ(kill(getpid(), SIGUSR1), 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(gotSignal);
  ASSERT_EQ(pthread_sigmask(SIG_UNBLOCK, &usr1, nullptr), 0);
  EXPECT_TRUE(gotSignal);
  sigaction(SIGUSR1, &before, nullptr);
}

}  // namespace
