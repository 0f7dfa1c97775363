/*
 * Turns a picked date and time of day into a 32-bit game time through the C library's local time
 * zone, and checks typed dates and times against the calendar and the range on offer.
 * pickedGameTime splits the old game time with localDateTime, pairs each picked half with the old
 * other half, and has secondsOf turn both pairs back into seconds. The range checks compare
 * calendar fields and need the zone only for the last date.
 */
#include "session/game_time.h"

#include <ctime>
#include <limits>

namespace nubara {
namespace {

// mktime normalizes fields that are out of range, so 2026-02-30 gives the seconds of 2 March and
// not nullopt.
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

bool isLeapYear(int32_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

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
  // 2147483647 is 2038-01-19 03:14:07 UTC, so a zone four hours behind UTC ends on 2038-01-18.
  const auto last = localDateTime(std::numeric_limits<int32_t>::max());
  return last ? last->date : CalendarDate{2038, 1, 19};
}

bool isCalendarDate(const CalendarDate& date) {
  static constexpr int32_t kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month must be checked before it indexes kDays.
  if (date.month < 1 || date.month > 12 || date.day < 1) return false;
  const int32_t days = kDays[date.month - 1] + (date.month == 2 && isLeapYear(date.year) ? 1 : 0);
  return date.day <= days;
}

bool isTimeOfDay(const TimeOfDay& time) {
  return time.hour >= 0 && time.hour < 24 && time.minute >= 0 && time.minute < 60 &&
         time.second >= 0 && time.second < 60;
}

bool isPickableDate(const CalendarDate& date) {
  return !before(date, earliestPickableDate()) && !before(latestPickableDate(), date);
}

MomentFault momentFault(const CalendarDate& date, const TimeOfDay& time) {
  // The calendar check comes first because isPickableDate only compares fields in order and would
  // accept 2026-02-30.
  if (!isCalendarDate(date) || !isTimeOfDay(time)) return MomentFault::NoSuchMoment;
  if (!isPickableDate(date)) return MomentFault::NotOffered;
  return MomentFault::None;
}

PickedGameTime pickedGameTime(int32_t gameTime, std::optional<CalendarDate> date,
                              std::optional<TimeOfDay> time) {
  PickedGameTime picked{PickOutcome::NoDate, gameTime};
  if (!date) return picked;
  // Set ahead so that the early returns below, failed conversions included, report OutOfRange with
  // the old game time.
  picked.outcome = PickOutcome::OutOfRange;
  if (!isPickableDate(*date)) return picked;
  const auto old = localDateTime(gameTime);
  if (!old) return picked;

  const auto datePicker = secondsOf(*date, old->time);
  // Without a picked time the difference below is zero, which leaves the old time of day.
  const auto timePicker = time ? secondsOf(old->date, *time) : std::optional<int64_t>(gameTime);
  if (!datePicker || !timePicker) return picked;
  // From 1 May 10:00 to 3 May 12:30, with no clock change between: 172800 for the date plus 9000
  // for the time.
  const int64_t value = *datePicker + (*timePicker - gameTime);
  // An offered date can still overflow: in UTC, 2038-01-19 at 04:00:00 is past the last second.
  if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
    return picked;
  }
  picked.outcome = PickOutcome::Applied;
  picked.gameTime = static_cast<int32_t>(value);
  return picked;
}

}  // namespace nubara
