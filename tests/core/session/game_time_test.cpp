/*
 * Checks the way between a game time, held as 32-bit seconds since 1970 in UTC, and the local date
 * and time of day a user picks. Expected values are written out for a zone nine hours ahead of
 * UTC, so they hold only when the tests run there. A pick is combined with the old game time,
 * which fills in a missing time of day and is handed back when the pick is refused. Typed moments
 * get a separate check, made on the fields before any sum.
 */
#include "session/game_time.h"

#include <gtest/gtest.h>

#include <limits>

namespace nubara {
namespace {

// Tests run in Asia/Tokyo (UTC+9, no summer time).
constexpr int32_t kMay4At1305 = 1777867500;  // 2026-05-04 13:05:00

// Second 0 is 09:00 local, as the zone is nine hours ahead. The largest 32-bit value, 2147483647,
// is 03:14:07 UTC and so 12:14:07 here.
TEST(LocalDateTime, ConvertsGameTimeToLocalFields) {
  EXPECT_EQ(localDateTime(kMay4At1305), (LocalDateTime{{2026, 5, 4}, {13, 5, 0}}));
  EXPECT_EQ(localDateTime(0), (LocalDateTime{{1970, 1, 1}, {9, 0, 0}}));
  EXPECT_EQ(localDateTime(std::numeric_limits<int32_t>::max()),
            (LocalDateTime{{2038, 1, 19}, {12, 14, 7}}));
}

// The bounds are whole days, those on which second 0 and the last second fall. The last day is
// therefore offered though its afternoon lies out of range.
TEST(PickableDates, CoverWhatA32BitGameTimeHolds) {
  EXPECT_EQ(earliestPickableDate(), (CalendarDate{1970, 1, 1}));
  EXPECT_EQ(latestPickableDate(), (CalendarDate{2038, 1, 19}));
}

TEST(PickedGameTime, CombinesThePickedDateWithThePickedTimeOfDay) {
  struct Case {
    const char* what;
    int32_t gameTime;
    std::optional<CalendarDate> date;
    std::optional<TimeOfDay> time;
    int32_t expected;
  };
  // From 4 May 13:05 to 6 May is 2 × 86400 = 172800 seconds, giving 1778040300, and going on to
  // 18:30 adds 19500 for 1778059800. The last case is negative, since local midnight comes nine
  // hours, 32400 seconds, before second 0. It still counts, as its day can be picked.
  const Case cases[] = {
      {"date and time changed", kMay4At1305, CalendarDate{2026, 5, 6}, TimeOfDay{18, 30, 0},
       1778059800},
      {"only the date changed keeps the time of day", kMay4At1305, CalendarDate{2026, 5, 6},
       TimeOfDay{13, 5, 0}, 1778040300},
      {"only the time changed keeps the date", kMay4At1305, CalendarDate{2026, 5, 4},
       TimeOfDay{18, 30, 0}, 1777887000},
      {"seconds of the picked time are kept", kMay4At1305, CalendarDate{2026, 5, 4},
       TimeOfDay{18, 30, 42}, 1777887042},
      {"nothing changed", kMay4At1305, CalendarDate{2026, 5, 4}, TimeOfDay{13, 5, 0}, kMay4At1305},
      {"cleared time check box keeps the old time of day", kMay4At1305, CalendarDate{2026, 5, 6},
       std::nullopt, 1778040300},
      {"across a year end", 1798729199 /* 2026-12-31 23:59:59 */, CalendarDate{2027, 1, 1},
       TimeOfDay{0, 0, 0}, 1798729200},
      {"the last second gameTime holds", kMay4At1305, CalendarDate{2038, 1, 19},
       TimeOfDay{12, 14, 7}, std::numeric_limits<int32_t>::max()},
      {"the first local day, before 09:00 in this zone", 0, CalendarDate{1970, 1, 1},
       TimeOfDay{0, 0, 0}, -32400},
  };
  for (const Case& c : cases) {
    const PickedGameTime picked = pickedGameTime(c.gameTime, c.date, c.time);
    EXPECT_EQ(picked.outcome, PickOutcome::Applied) << c.what;
    EXPECT_EQ(picked.gameTime, c.expected) << c.what;
  }
}

// A missing date is refused even with a time picked, while a missing time alone is not. On the
// last day 12:14:08 would be 2147483648, one more than 32 bits hold. The evening of 1969 would fit
// as a negative number, so there the day itself is the reason.
TEST(PickedGameTime, RefusesPicksThatGameTimeCannotTake) {
  struct Case {
    const char* what;
    std::optional<CalendarDate> date;
    std::optional<TimeOfDay> time;
    PickOutcome expected;
  };
  const Case cases[] = {
      {"cleared date check box", std::nullopt, TimeOfDay{18, 30, 0}, PickOutcome::NoDate},
      {"both cleared", std::nullopt, std::nullopt, PickOutcome::NoDate},
      {"one second past the 32-bit range", CalendarDate{2038, 1, 19}, TimeOfDay{12, 14, 8},
       PickOutcome::OutOfRange},
      {"a date after the last pickable one", CalendarDate{2040, 6, 1}, TimeOfDay{0, 0, 0},
       PickOutcome::OutOfRange},
      {"a date before 1970", CalendarDate{1969, 12, 31}, TimeOfDay{23, 0, 0},
       PickOutcome::OutOfRange},
  };
  for (const Case& c : cases) {
    const PickedGameTime picked = pickedGameTime(kMay4At1305, c.date, c.time);
    EXPECT_EQ(picked.outcome, c.expected) << c.what;
    EXPECT_EQ(picked.gameTime, kMay4At1305) << c.what << ": the old value stays";
  }
}

// A date and time typed as numbers (nubara-report's gametime line): a day
// and a time the calendar and the clock have, then a date the picker offers.
TEST(MomentFault, TellsAMomentThatIsNoneFromOneThePickerDoesNotOffer) {
  struct Case {
    CalendarDate date;
    TimeOfDay time;
    MomentFault fault;
  };
  // The leap days follow the Gregorian rule: 2000 divides by 400 and has one, 2100 divides by 100
  // alone and has none. The last case is neither a real day nor one on offer and gives
  // NoSuchMoment, so being real is judged first.
  const Case cases[] = {
      {{2026, 5, 4}, {13, 5, 0}, MomentFault::None},
      {{2024, 2, 29}, {0, 0, 0}, MomentFault::None},
      {{2000, 2, 29}, {23, 59, 59}, MomentFault::None},
      {{2026, 2, 29}, {0, 0, 0}, MomentFault::NoSuchMoment},
      {{2100, 2, 29}, {0, 0, 0}, MomentFault::NoSuchMoment},
      {{2026, 4, 31}, {0, 0, 0}, MomentFault::NoSuchMoment},
      {{2026, 13, 1}, {0, 0, 0}, MomentFault::NoSuchMoment},
      {{2026, 0, 1}, {0, 0, 0}, MomentFault::NoSuchMoment},
      {{2026, 5, 0}, {0, 0, 0}, MomentFault::NoSuchMoment},
      {{2026, 5, 4}, {24, 0, 0}, MomentFault::NoSuchMoment},
      {{2026, 5, 4}, {12, 60, 0}, MomentFault::NoSuchMoment},
      {{2026, 5, 4}, {12, 0, 60}, MomentFault::NoSuchMoment},
      {{2026, 5, 4}, {-1, 0, 0}, MomentFault::NoSuchMoment},
      {{1969, 12, 31}, {23, 0, 0}, MomentFault::NotOffered},
      {{2038, 1, 20}, {0, 0, 0}, MomentFault::NotOffered},
      {{2038, 1, 19}, {12, 14, 8}, MomentFault::None},  // a day offered; the sum is the pick's
      {{1969, 2, 29}, {0, 0, 0}, MomentFault::NoSuchMoment},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(momentFault(c.date, c.time), c.fault)
        << c.date.year << "-" << c.date.month << "-" << c.date.day << " " << c.time.hour << ":"
        << c.time.minute << ":" << c.time.second;
  }
}

}  // namespace
}  // namespace nubara
