/*
 * Works out a byte budget by taking the smallest of several memory figures and halving it.
 * MemoryBudget starts from physical memory and lowers it to the kernel's available memory, the
 * room in the memory cgroup and the room under the process limits. Helpers read the /proc and
 * cgroup files as text, and separate parsers pick the numbers out of that text. A missing limit
 * becomes kUnlimited, the largest size_t, so it drops out of a minimum without a special case.
 */
#include "platform/memory_budget.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>

namespace {

constexpr std::size_t kUnlimited = std::numeric_limits<std::size_t>::max();

std::size_t PhysicalMemory() {
  const long pages = ::sysconf(_SC_PHYS_PAGES);
  const long pageSize = ::sysconf(_SC_PAGESIZE);
  // When the system does not tell, 1 GiB stands in, so the budget still starts from a finite
  // figure.
  if (pages <= 0 || pageSize <= 0) return std::size_t{1} << 30;
  return static_cast<std::size_t>(pages) * static_cast<std::size_t>(pageSize);
}

std::size_t Limit(int resource) {
  struct rlimit limit {};
  if (::getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return kUnlimited;
  return static_cast<std::size_t>(limit.rlim_cur);
}

std::string FileText(const std::string& path) {
  // A file that cannot be opened gives an empty string, which the parsers treat as no value.
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A number at the start of the text; kUnlimited for none ("max").
std::size_t NumberOf(std::string_view text) {
  std::size_t n = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
  // A number too large for size_t fails here too and counts as unlimited.
  return error == std::errc() && end != text.data() ? n : kUnlimited;
}

// What the memory cgroup still allows: its limit less its usage.
std::size_t CgroupRoom() {
  bool v2 = false;
  const std::string cgroups = FileText("/proc/self/cgroup");
  // The view returned points into cgroups, which therefore has to stay alive until the path is
  // copied.
  const std::string path(MemoryCgroupOf(cgroups, v2));
  if (path.empty()) return kUnlimited;
  const std::string dir = v2 ? "/sys/fs/cgroup" + path : "/sys/fs/cgroup/memory" + path;
  const std::size_t limit =
      NumberOf(FileText(dir + (v2 ? "/memory.max" : "/memory.limit_in_bytes")));
  if (limit == kUnlimited) return kUnlimited;
  const std::size_t used =
      NumberOf(FileText(dir + (v2 ? "/memory.current" : "/memory.usage_in_bytes")));
  // With a limit but no readable usage, the whole limit counts as room.
  if (used == kUnlimited) return limit;
  return limit > used ? limit - used : 0;
}

// What the process's limits on its address space and its data still allow:
// each limit less what is mapped already (the libraries and ICU's data alone
// take tens of MB, which a limit of 50 MB leaves little room beside).
std::size_t LimitRoom() {
  const long pageSize = ::sysconf(_SC_PAGESIZE);
  const MappedBytes mapped = MappedBytesOf(
      FileText("/proc/self/statm"), pageSize > 0 ? static_cast<std::size_t>(pageSize) : 4096);
  return std::min(RoomUnder(Limit(RLIMIT_AS), mapped.Total),
                  RoomUnder(Limit(RLIMIT_DATA), mapped.Data));
}

}  // namespace

std::size_t RoomUnder(std::size_t limit, std::size_t used) {
  if (limit == kUnlimited) return kUnlimited;
  return limit > used ? limit - used : 0;
}

MappedBytes MappedBytesOf(std::string_view statm, std::size_t pageSize) {
  // The fields: size resident shared text lib data dirty, in pages.
  std::size_t fields[6] = {};
  for (std::size_t& field : fields) {
    // Clamping to the size turns npos into "drop everything", so a short text leaves the remaining
    // fields at 0.
    statm.remove_prefix(std::min(statm.find_first_not_of(' '), statm.size()));
    const std::size_t n = NumberOf(statm);
    field = n == kUnlimited ? 0 : n;
    statm.remove_prefix(std::min(statm.find(' '), statm.size()));
  }
  // With 4096-byte pages, "2500 900 300 10 0 400 0" gives 10240000 bytes in all and 1638400 for
  // data.
  return {fields[0] * pageSize, fields[5] * pageSize};
}

std::size_t MemAvailableOf(std::string_view meminfo) {
  constexpr std::string_view kKey = "MemAvailable:";
  const std::size_t at = meminfo.find(kKey);
  if (at == std::string_view::npos) return 0;
  std::string_view rest = meminfo.substr(at + kKey.size());
  rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
  const std::size_t kib = NumberOf(rest);
  return kib == kUnlimited ? 0 : kib * 1024;
}

std::string_view MemoryCgroupOf(std::string_view cgroups, bool& v2) {
  std::string_view unified;
  while (!cgroups.empty()) {
    const std::size_t end = std::min(cgroups.find('\n'), cgroups.size());
    const std::string_view line = cgroups.substr(0, end);
    cgroups.remove_prefix(std::min(end + 1, cgroups.size()));
    const std::size_t first = line.find(':');
    // Without the check, npos + 1 would wrap to 0 and search the line from its start.
    const std::size_t second = first == std::string_view::npos ? first : line.find(':', first + 1);
    if (second == std::string_view::npos) continue;
    const std::string_view controllers = line.substr(first + 1, second - first - 1);
    const std::string_view path = line.substr(second + 1);
    // A v1 memory line wins wherever it stands: "0::/b" followed by "4:memory:/a" gives "/a" with
    // v2 false.
    if (controllers == "memory") {
      v2 = false;
      return path;
    }
    if (controllers.empty()) unified = path;
  }
  v2 = true;
  return unified;
}

std::size_t MemoryBudget() {
  std::size_t room = PhysicalMemory();
  const std::size_t available = MemAvailableOf(FileText("/proc/meminfo"));
  // 0 means the figure is missing, and taking it into the minimum would leave no budget.
  if (available > 0) room = std::min(room, available);
  room = std::min(room, CgroupRoom());
  room = std::min(room, LimitRoom());
  return room / 2;
}
