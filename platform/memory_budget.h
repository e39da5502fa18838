#pragma once

#include <cstddef>
#include <string_view>

// How many bytes a reader of outside data (a viewed file) may hold: half of
// what the machine has available now (MemAvailable, the room left under the
// process's memory cgroup, the physical memory) and less where the room left
// under the process's limits (RLIMIT_AS, RLIMIT_DATA, less what is mapped
// already) is smaller, so that reading a huge file never gets the program
// killed or its allocations refused.
std::size_t MemoryBudget();

// The pieces of the budget, for tests: the "MemAvailable:" line of
// /proc/meminfo text in bytes (0 when missing), and the cgroup's path for the
// memory controller from /proc/self/cgroup text (v1 "memory" or v2 "").
std::size_t MemAvailableOf(std::string_view meminfo);
std::string_view MemoryCgroupOf(std::string_view cgroups, bool& v2);

// What a limit leaves beside what is used of it (0 when used is more); an
// unlimited limit (SIZE_MAX) stays unlimited.
std::size_t RoomUnder(std::size_t limit, std::size_t used);

// The bytes mapped in all and for data (heap, stacks, private writable
// mappings), from /proc/self/statm text; 0 for what it lacks.
struct MappedBytes {
  std::size_t Total = 0;
  std::size_t Data = 0;
};
MappedBytes MappedBytesOf(std::string_view statm, std::size_t pageSize);
