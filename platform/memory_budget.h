#pragma once

#include <cstddef>
#include <string_view>

// How many bytes a reader of outside data (a viewed file) may hold: half of
// what the machine has available now (MemAvailable, the room left under the
// process's memory cgroup, the physical memory) and less where the process's
// limits are lower, so that reading a huge file never gets the program killed.
std::size_t MemoryBudget();

// The pieces of the budget, for tests: the "MemAvailable:" line of
// /proc/meminfo text in bytes (0 when missing), and the cgroup's path for the
// memory controller from /proc/self/cgroup text (v1 "memory" or v2 "").
std::size_t MemAvailableOf(std::string_view meminfo);
std::string_view MemoryCgroupOf(std::string_view cgroups, bool& v2);
