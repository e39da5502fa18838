#pragma once

#include <cstddef>

// How many bytes a reader of outside data (a viewed file) may hold: half of
// the machine's memory, and less where the process's limits are lower, so
// that reading a huge file never gets the program killed.
std::size_t MemoryBudget();
