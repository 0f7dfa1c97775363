#pragma once

// The date and time pickers of the game time: which dates they offer and
// which game time a pick gives.

#include <cstdint>
#include <optional>

namespace nubara {

struct CalendarDate {
  int32_t year = 1970;
  int32_t month = 1;  // 1..12
  int32_t day = 1;    // 1..31
  bool operator==(const CalendarDate&) const = default;
};

struct TimeOfDay {
  int32_t hour = 0;  // 0..23
  int32_t minute = 0;
  int32_t second = 0;
  bool operator==(const TimeOfDay&) const = default;
};

struct LocalDateTime {
  CalendarDate date;
  TimeOfDay time;
  bool operator==(const LocalDateTime&) const = default;
};

// `gameTime` in local time, which the pickers start from. nullopt when the
// C library cannot convert it.
std::optional<LocalDateTime> localDateTime(int32_t gameTime);

// The first and the last local date the date picker offers: 1970-01-01 and
// the local date of the last second a signed 32-bit gameTime can hold
// (2038-01-19 in most zones).
CalendarDate earliestPickableDate();
CalendarDate latestPickableDate();

// Whether `date` is a day of the Gregorian calendar (2026-02-29 is not).
bool isCalendarDate(const CalendarDate& date);
// Whether `time` is a time of day a clock shows: 00:00:00 to 23:59:59.
bool isTimeOfDay(const TimeOfDay& time);
// Whether the date picker offers `date`: earliestPickableDate() to
// latestPickableDate(), both included.
bool isPickableDate(const CalendarDate& date);

// Why a date and a time of day typed as numbers cannot go into the
// pickers, checked in this order.
enum class MomentFault {
  None,
  NoSuchMoment,  // no calendar date or no time of day (2026-02-30, 24:00)
  NotOffered,    // a real date that the date picker does not offer
};

MomentFault momentFault(const CalendarDate& date, const TimeOfDay& time);

enum class PickOutcome {
  Applied,     // gameTime takes the new value
  NoDate,      // the date picker holds no date: the pick is ignored
  OutOfRange,  // the picked moment lies outside what gameTime can hold
};

struct PickedGameTime {
  PickOutcome outcome = PickOutcome::NoDate;
  int32_t gameTime = 0;  // the new value when Applied, else the old one
};

// The game time the pickers give. With D = the picked date at the old time
// of day and T = the old date at the picked time of day (both local), the
// new value is D + (T - gameTime): the picked date at the picked time of
// day. A time picker without a value (`time` nullopt) keeps the old time of
// day; a date picker without a value gives NoDate; a date the picker does
// not offer, or a sum beyond 32 bits, gives OutOfRange.
PickedGameTime pickedGameTime(int32_t gameTime, std::optional<CalendarDate> date,
                              std::optional<TimeOfDay> time);

}  // namespace nubara
