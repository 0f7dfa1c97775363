#include "common/byte_writer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

namespace nubara::byte_text {
namespace {

std::string printed(const char* format, double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}

std::string thirds(int32_t count) {
  char buffer[kThirdsRoom];
  return std::string(buffer, writeThirds(buffer, count));
}

// The CSV writes innings pitched as printf's "%.2f" of outs * (1.0 / 3.0)
// would; the integer road must give the same text for every count.
TEST(WriteThirds, GivesWhatPrintfGivesForTheDouble) {
  for (int32_t count = -200000; count <= 200000; ++count)
    ASSERT_EQ(thirds(count), printed("%.2f", count * (1.0 / 3.0))) << count;
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  for (int64_t count = kMin; count <= kMax; count += 104729 * 37)
    ASSERT_EQ(thirds(static_cast<int32_t>(count)),
              printed("%.2f", static_cast<int32_t>(count) * (1.0 / 3.0)))
        << count;
  for (int32_t count : {kMin, kMin + 1, kMin + 2, kMax - 2, kMax - 1, kMax})
    EXPECT_EQ(thirds(count), printed("%.2f", count * (1.0 / 3.0))) << count;
}

// In Debug and sanitizer builds a writer that passes its room stops the
// program, naming the breach, before a byte lands beyond it; release
// builds compile the checks out.
TEST(BoundedRoom, ABreachOfTheRoomAborts) {
  if (!kCheckedRoom) GTEST_SKIP() << "the room checks are compiled out of this build";
  char bytes[16];
  {
    BoundedRoom room(bytes, 8);
    char* p = room.piece(bytes, 3);
    EXPECT_EQ(room.done(p + 3), bytes + 3);
    EXPECT_EQ(room.done(room.piece(bytes + 3, 5) + 5), bytes + 8);  // up to the end exactly
  }
  EXPECT_DEATH(
      {
        BoundedRoom room(bytes, 8);
        room.piece(bytes + 4, 5);
      },
      "a piece past the room's end: 5 bytes asked for, 4 left");
  EXPECT_DEATH(
      {
        BoundedRoom room(bytes, 8);
        room.done(room.piece(bytes, 4) + 5);
      },
      "a piece that ran past what it asked for");
  EXPECT_DEATH(
      {
        std::string out;
        ByteWriter writer(out, 0);
        char* p = writer.room(4);
        writer.commit(p + 5);
      },
      "a commit outside the room asked for");
  EXPECT_DEATH(
      {
        std::string out;
        appendThroughKeptBuffer(out, 4, [](char* p, BoundedRoom&) { return p + 5; });
      },
      "a table that ended past its room");
}

}  // namespace
}  // namespace nubara::byte_text
