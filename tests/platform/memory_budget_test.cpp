/*
 * Feeds fixed texts to the functions that read memory figures, so their results do not depend on
 * the machine. MemoryBudget itself is asked on the live system, and there only for a result above
 * zero.
 */
#include "platform/memory_budget.h"

#include <gtest/gtest.h>

#include <cstdint>

TEST(MemoryBudgetTest, AvailableMemoryAndTheCgroupAreReadFromTheirFiles) {
  EXPECT_EQ(MemAvailableOf("MemTotal:  100 kB\nMemFree:  1 kB\nMemAvailable:   2048 kB\n"),
            std::size_t{2048} * 1024);
  EXPECT_EQ(MemAvailableOf("MemTotal:  100 kB\n"), 0u);

  struct Case {
    const char* cgroups;
    const char* path;
    bool v2;
  };
  const Case cases[] = {
      {"0::/user.slice/session-1.scope\n", "/user.slice/session-1.scope", true},
      {"5:devices:/\n4:memory:/docker/abc\n0::/\n", "/docker/abc", false},
      {"3:cpu,cpuacct:/x\n", "", true},
      {"", "", true},
  };
  for (const Case& c : cases) {
    // Starts as the opposite of the expected value, so a call that leaves v2 untouched fails.
    bool v2 = !c.v2;
    EXPECT_EQ(MemoryCgroupOf(c.cgroups, v2), c.path) << c.cgroups;
    EXPECT_EQ(v2, c.v2) << c.cgroups;
  }
  // What is mapped already counts against the limits on the address space.
  const MappedBytes mapped = MappedBytesOf("12800 300 200 10 0 5120 0\n", 4096);
  // The first and the sixth number count pages: 5120 pages of 4096 bytes make 20 MiB of Data.
  EXPECT_EQ(mapped.Total, std::size_t{12800} * 4096);
  EXPECT_EQ(mapped.Data, std::size_t{5120} * 4096);
  EXPECT_EQ(MappedBytesOf("", 4096).Total, 0u);
  EXPECT_EQ(RoomUnder(100, 30), 70u);
  EXPECT_EQ(RoomUnder(100, 130), 0u);
  EXPECT_EQ(RoomUnder(SIZE_MAX, 130), SIZE_MAX);
  // Half of what is there at most, and never nothing.
  EXPECT_GT(MemoryBudget(), 0u);
}
