#include "model/short_text.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace nubara {
namespace {

// Every length up to past the inline bytes, assigned after each other
// length (also from bytes with room after them): from the record's own
// bytes to the heap and back, and copied and moved from both.
TEST(ShortText, HoldsWhatWasAssignedWhateverHeldItBefore) {
  std::string source;
  for (int i = 0; i < 40; ++i) source += static_cast<char>('a' + i % 26);
  for (size_t before = 0; before <= 40; before += 3) {
    for (size_t size = 0; size <= 40; ++size) {
      const std::string_view text(source.data() + 1, size);
      ShortText held(std::string_view(source.data(), before));
      held.assign(text);
      ASSERT_EQ(held.view(), text) << before << " then " << size;
      ASSERT_EQ(held.size(), size);
      ASSERT_EQ(held.empty(), size == 0);
      ShortText filled(std::string_view(source.data(), before));
      filled.assignFromRoom(text.data(), size);  // 39 bytes may be read there
      ASSERT_EQ(filled.view(), text) << before << " then " << size << " from room";

      ShortText copy(held);
      ShortText moved(std::move(held));
      EXPECT_EQ(copy.view(), text);
      EXPECT_EQ(moved.view(), text);
      EXPECT_TRUE(held.empty());  // a text moved from is empty
      ShortText assigned;
      assigned = copy;
      EXPECT_TRUE(assigned == copy);
      assigned = std::move(moved);
      EXPECT_TRUE(assigned == text);
    }
  }
}

TEST(ShortText, APartOfItselfAndClearing) {
  ShortText text(std::string_view("SBSBFFX,2-6*3"));
  text.assign(text.view().substr(8));  // its own bytes, overlapping
  EXPECT_EQ(text.view(), "2-6*3");
  const std::string longer(30, 'S');
  text = longer;
  text.assign(text.view().substr(3, 20));
  EXPECT_EQ(text.view(), std::string(20, 'S'));
  text.clear();
  EXPECT_TRUE(text.empty());
  EXPECT_TRUE(text == "");
  text = "6-3";  // into the heap bytes it kept
  EXPECT_EQ(text.view(), "6-3");
  EXPECT_FALSE(text == "6-4");
  EXPECT_FALSE(text == ShortText(std::string_view("6-3-")));
}

}  // namespace
}  // namespace nubara
