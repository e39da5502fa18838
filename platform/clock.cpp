/*
 * Breaks a time_t into local calendar fields and prints dates and times through one shared
 * two-digit formatter.
 */
#include "platform/clock.h"

#include <cstdio>
#include <ctime>

namespace {

std::tm LocalTime(std::time_t moment) {
  std::tm local{};
  // A failed conversion yields zeros, which DateOf turns into day 0, month 1, year 1900.
  if (localtime_r(&moment, &local) == nullptr) return std::tm{};
  return local;
}

std::tm LocalNow() { return LocalTime(std::time(nullptr)); }

std::string JoinTwoDigits(int a, int b, int c, char separator) {
  // %02d is a minimum width; three ints of 11 characters, two separators and the NUL need 36
  // bytes.
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%02d%c%02d%c%02d", a, separator, b, separator, c);
  return buffer;
}

}  // namespace

TDate Today() {
  const std::tm local = LocalNow();
  return TDate{local.tm_mday, local.tm_mon + 1, local.tm_year + 1900};
}

TTime Now() {
  const std::tm local = LocalNow();
  return TTime{local.tm_hour, local.tm_min, local.tm_sec};
}

TDate DateOf(std::time_t moment) {
  const std::tm local = LocalTime(moment);
  return TDate{local.tm_mday, local.tm_mon + 1, local.tm_year + 1900};
}

TTime TimeOf(std::time_t moment) {
  const std::tm local = LocalTime(moment);
  return TTime{local.tm_hour, local.tm_min, local.tm_sec};
}

std::string FormatDate(const TDate& date) {
  // The remainder keeps its sign: year -7 gives -7, then 93.
  const int year = (date.Year % 100 + 100) % 100;
  return JoinTwoDigits(date.Day, date.Month, year, '.');
}

std::string FormatTime(const TTime& time) {
  return JoinTwoDigits(time.Hour, time.Minute, time.Second, ':');
}

// TodayText and NowText read the clock separately, so midnight can fall between them.
std::string TodayText() { return FormatDate(Today()); }

std::string NowText() { return FormatTime(Now()); }
