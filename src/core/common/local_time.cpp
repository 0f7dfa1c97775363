/*
 * Converts seconds to local time, calling localtime_r() only when they differ from the thread's
 * last ones, failed conversions included.
 */
#include "common/local_time.h"

namespace nubara {

bool localTime(int32_t seconds, std::tm& fields) {
  struct Last {
    bool valid = false;
    int32_t seconds = 0;
    bool converted = false;
    std::tm fields{};
  };
  thread_local Last last;
  if (!last.valid || last.seconds != seconds) {
    const std::time_t time = seconds;
    last.converted = localtime_r(&time, &last.fields) != nullptr;
    last.seconds = seconds;
    last.valid = true;
  }
  // After a failure the caller's `fields` stay untouched.
  if (last.converted) fields = last.fields;
  return last.converted;
}

}  // namespace nubara
