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

}  // namespace
}  // namespace nubara::byte_text
