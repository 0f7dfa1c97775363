#pragma once

#include <cstdint>
#include <ctime>

namespace nubara {

// The broken-down local time of `seconds` since 1970-01-01 00:00 UTC, as
// localtime_r() gives it; false when the C library cannot convert it. The
// last conversion is kept per thread: a game's texts convert the same time
// one after the other, and the time zone is read once per process anyway.
bool localTime(int32_t seconds, std::tm& fields);

// Writes `value` (0-99) as two digits, as "%02d" does, and gives the end.
inline char* writeTwoDigits(char* p, int value) {
  p[0] = static_cast<char>('0' + value / 10 % 10);
  p[1] = static_cast<char>('0' + value % 10);
  return p + 2;
}

}  // namespace nubara
