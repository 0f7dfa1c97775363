/*
 * Turns a game time into local calendar fields and a pick back into a game time, both through the
 * C library's local zone. A pick is first checked against the offered dates, then the old time is
 * split and recombined with the picked parts. No state is kept, and a failed conversion travels up
 * as nullopt.
 */
#include "session/game_time.h"

#include <ctime>
#include <limits>

namespace nubara {
namespace {

std::optional<int64_t> secondsOf(const CalendarDate& date, const TimeOfDay& time) {
  std::tm fields{};
  fields.tm_year = date.year - 1900;
  fields.tm_mon = date.month - 1;
  fields.tm_mday = date.day;
  fields.tm_hour = time.hour;
  fields.tm_min = time.minute;
  fields.tm_sec = time.second;
  fields.tm_isdst = -1;  // let the zone say whether summer time applies
  fields.tm_wday = -1;   // mktime sets it on success only
  const std::time_t seconds = std::mktime(&fields);
  // mktime gives -1 both for an error and for 1969-12-31 23:59:59 UTC.
  if (seconds == static_cast<std::time_t>(-1) && fields.tm_wday < 0) return std::nullopt;
  return static_cast<int64_t>(seconds);
}

bool before(const CalendarDate& a, const CalendarDate& b) {
  if (a.year != b.year) return a.year < b.year;
  if (a.month != b.month) return a.month < b.month;
  return a.day < b.day;
}

}  // namespace

std::optional<LocalDateTime> localDateTime(int32_t gameTime) {
  const std::time_t seconds = gameTime;
  std::tm fields{};
  if (localtime_r(&seconds, &fields) == nullptr) return std::nullopt;
  return LocalDateTime{{fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday},
                       {fields.tm_hour, fields.tm_min, fields.tm_sec}};
}

CalendarDate earliestPickableDate() { return CalendarDate{1970, 1, 1}; }

CalendarDate latestPickableDate() {
  const auto last = localDateTime(std::numeric_limits<int32_t>::max());
  return last ? last->date : CalendarDate{2038, 1, 19};
}

PickedGameTime pickedGameTime(int32_t gameTime, std::optional<CalendarDate> date,
                              std::optional<TimeOfDay> time) {
  PickedGameTime picked{PickOutcome::NoDate, gameTime};
  if (!date) return picked;
  // Set ahead of the checks, so that each early return below, a failed conversion included,
  // reports OutOfRange with the old gameTime.
  picked.outcome = PickOutcome::OutOfRange;
  if (before(*date, earliestPickableDate()) || before(latestPickableDate(), *date)) return picked;
  const auto old = localDateTime(gameTime);
  if (!old) return picked;

  const auto datePicker = secondsOf(*date, old->time);
  const auto timePicker = time ? secondsOf(old->date, *time) : std::optional<int64_t>(gameTime);
  if (!datePicker || !timePicker) return picked;
  // In UTC, gameTime 90000 (1970-01-02 01:00) with 1970-01-05 and 02:00 picked gives 349200 +
  // (93600 - 90000) = 352800.
  const int64_t value = *datePicker + (*timePicker - gameTime);
  // The last offered date can still overflow: 2038-01-19 03:14:08 UTC is 2147483648, one too many.
  if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
    return picked;
  }
  picked.outcome = PickOutcome::Applied;
  picked.gameTime = static_cast<int32_t>(value);
  return picked;
}

}  // namespace nubara
