#pragma once

#include <ctime>
#include <string>

struct TDate {
  int Day;
  int Month;
  int Year;  // with century, e.g. 1993
};

struct TTime {
  int Hour;
  int Minute;
  int Second;
};

// The current date and time of the system clock, in local time.
TDate Today();
TTime Now();
// The local date and time of a moment (a file's modification time).
TDate DateOf(std::time_t moment);
TTime TimeOf(std::time_t moment);

// DD.MM.YY: two digits each with leading zeros, the year without century.
std::string FormatDate(const TDate& date);
// HH:MM:SS: two digits each with leading zeros.
std::string FormatTime(const TTime& time);

std::string TodayText();
std::string NowText();
