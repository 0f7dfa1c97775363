#pragma once

#include <cstdint>
#include <cstring>
#include <ctime>

#include "common/byte_writer.h"

namespace nubara {

// The broken-down local time of `seconds` since 1970-01-01 00:00 UTC, as
// localtime_r() gives it; false when the C library cannot convert it. The
// last conversion is kept per thread: a game's texts convert the same time
// one after the other, and the time zone is read once per process anyway.
bool localTime(int32_t seconds, std::tm& fields);

// Writes `value` (0-99) as two digits, as "%02d" does, and gives the end.
inline char* writeTwoDigits(char* p, int value) {
  std::memcpy(p, byte_text::kDigitPairs + 2 * (static_cast<unsigned>(value) % 100), 2);
  return p + 2;
}

}  // namespace nubara
