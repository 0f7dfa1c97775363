/*
 * Checks how selected part files become one text: a key computed from each file name, the order
 * those keys give, and the join in that order. The first two are tested on path strings alone,
 * while the join tests write real files into a temporary folder. A failed join must leave the
 * output string as it was.
 */
#include "gamefile/file_join.h"

#include <gtest/gtest.h>

#include "temp_folder.h"

namespace nubara {
namespace {

TEST(FileOrderKey, CountsInElevensOverTheBaseNameUpToTheFirstDot) {
  struct Case {
    std::string path;
    int32_t key;
  };
  // Each character adds its code minus 48 to eleven times the key so far, so "10" gives 1 * 11 + 0
  // = 11 and "ab" gives 49 * 11 + 50 = 589.
  const Case cases[] = {
      {"1.txt", 1},
      {"9.txt", 9},
      {"10.txt", 11},
      {"/games/today/10.txt", 11},  // only the base name counts
      {"/games/1999/2.txt", 2},
      {"ab.txt", 589},
      {"a.b.txt", 49},
      {"01.txt", 1},
      {"noextension", 0},  // computed below
      {"", 0},
      {".hidden", 0},
      {"/folder/", 0},
  };
  for (const Case& c : cases) {
    int32_t expected = c.key;
    if (c.path == "noextension") {
      uint32_t key = 0;
      // Without a dot the whole name counts, and eleven letters exceed 32 bits. The sum is
      // unsigned because signed overflow would be undefined.
      for (char ch : std::string("noextension")) key = key * 11u + static_cast<uint32_t>(ch - 48);
      expected = static_cast<int32_t>(key);
    }
    EXPECT_EQ(fileOrderKey(c.path), expected) << c.path;
  }
  // Bytes of Shift-JIS names count as signed: 0x82 is -126.
  EXPECT_EQ(fileOrderKey("\x82"), -126 - 48);
  // Long names wrap in 32 bits instead of overflowing.
  const std::string longName(40, '9');
  uint32_t wrapped = 0;
  for (int i = 0; i < 40; ++i) wrapped = wrapped * 11u + 9u;
  EXPECT_EQ(fileOrderKey(longName), static_cast<int32_t>(wrapped));
}

TEST(OrderSelectedFiles, SortsByKeyAndKeepsTheSelectionOrderForEqualKeys) {
  struct Case {
    std::vector<std::string> paths;
    std::vector<int32_t> order;
  };
  // The expected values are indices into the selection, not keys: 3, 10 and 2 have the keys 3, 11
  // and 2, so index 2 comes first.
  const Case cases[] = {
      {{"/g/3.txt", "/g/10.txt", "/g/2.txt"}, {2, 0, 1}},
      {{"/g/01.txt", "/g/1.txt"}, {0, 1}},
      {{"/g/1.txt", "/g/01.txt"}, {0, 1}},
      {{"/g/only.txt"}, {0}},
      {{}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(OrderSelectedFiles(c.paths), c.order);
}

class JoinTest : public ::testing::Test {
 protected:
  std::string write(const char* name, const std::string& bytes) {
    return folder_.write(name, bytes);
  }
  test::TempFolder folder_;
};

TEST_F(JoinTest, AppendsTheFilesInMergeOrderWithNothingBetween) {
  const std::vector<std::string> paths = {write("3.txt", "three\n"), write("10.txt", "ten"),
                                          write("2.txt", "two\r\n")};
  std::string joined;
  ASSERT_TRUE(joinFiles(paths, joined).ok());
  EXPECT_EQ(joined, "two\r\nthree\nten");
}

TEST_F(JoinTest, AFileThatCannotBeReadOrAJoinTooLargeFailsAndNamesTheFile) {
  struct Case {
    const char* what;
    std::vector<std::string> paths;
    int64_t limit;
    std::string named;   // the file the message names
    const char* reason;  // and why
  };
  const std::string missing = folder_.path("2.txt");
  const std::string sixty = write("6.txt", std::string(60, '6'));
  const std::string seventy = write("7.txt", std::string(70, '7'));
  // The last case selects 7.txt first, but 6.txt is joined first: its 60 bytes fit into 100, and
  // the 70 of 7.txt make 130, so 7.txt is named.
  const Case cases[] = {
      {"a missing part",
       {write("1.txt", "one"), missing},
       kMaxGameFileBytes,
       missing,
       "No such file"},
      {"a part larger than the limit", {seventy}, 64, seventy, "larger than 64 bytes"},
      {"parts that together pass the limit",
       {seventy, sixty},
       100,
       seventy,
       "the joined files are larger than 100 bytes"},
  };
  for (const Case& c : cases) {
    // A marker text, so that a partial join left behind by a failure would show.
    std::string joined = "unchanged";
    const Status status = joinFiles(c.paths, joined, c.limit);
    ASSERT_FALSE(status.ok()) << c.what;
    EXPECT_NE(status.message().find(c.named), std::string::npos)
        << c.what << ": " << status.message();
    EXPECT_NE(status.message().find(c.reason), std::string::npos)
        << c.what << ": " << status.message();
    EXPECT_EQ(joined, "unchanged") << c.what;
  }
  std::string joined;
  EXPECT_TRUE(joinFiles({seventy, sixty}, joined, 130).ok());  // just the limit
}

}  // namespace
}  // namespace nubara
