/*
 * Holds texts made by cp932Text as constants to what utf8ToCp932 gives at run time. The first test
 * takes the table character by character, going through UTF-8 because that is what the converter
 * reads; the others compare whole texts, an empty one and one with room to spare.
 */
#include "text/fixed_text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "text/cp932.h"

namespace nubara {
namespace {

// The size of the code point picks one to four bytes: U+91CE falls in the third branch and gives
// E9 87 8E.
std::string utf8Of(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | c >> 6);
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | c >> 12);
    out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | c >> 18);
    out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

// The table is the converter's answer for each character, so every fixed
// text is what converting it when the program runs would give.
TEST(FixedText, EveryCharacterOfTheTableIsWhatTheConverterGives) {
  for (const FixedTextCharacter& entry : kFixedTextCharacters) {
    std::string expected;
    // The high byte goes first, so 0x96EC becomes 96 EC; a single-byte code must not get a zero
    // byte before it.
    if (entry.code > 0xFF) expected += static_cast<char>(entry.code >> 8);
    expected += static_cast<char>(entry.code & 0xFF);
    const std::string utf8 = utf8Of(entry.character);
    EXPECT_EQ(utf8ToCp932(utf8), expected) << utf8;
  }
}

TEST(FixedText, TextsAreTheirCharactersOneAfterTheOther) {
  struct Case {
    std::string_view made;
    std::string_view utf8;
  };
  static constexpr auto kAscii = cp932Text("(S/B) : \t\"x\"\n");
  static constexpr auto kKana = cp932Text("ピッチャー");
  static constexpr auto kMixed = cp932Text("\"背番号\",\"名前\",2塁打,１塁打");
  static constexpr auto kWide = cp932Text("1回表　先攻チーム名（ベンチ入替）");
  static constexpr auto kEmpty = cp932Text("");
  const Case cases[] = {
      {kAscii.view(), "(S/B) : \t\"x\"\n"},
      {kKana.view(), "ピッチャー"},
      {kMixed.view(), "\"背番号\",\"名前\",2塁打,１塁打"},
      {kWide.view(), "1回表　先攻チーム名（ベンチ入替）"},
      {kEmpty.view(), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(c.made, utf8ToCp932(c.utf8)) << c.utf8;
}

TEST(FixedText, ARoomLargerThanTheTextKeepsItsSize) {
  static constexpr auto kLabel = cp932Text<40>("控え");
  // The text fills four of the 40 bytes. The view and the string must both end after those four,
  // without the unused room.
  static_assert(sizeof kLabel.bytes == 40);
  EXPECT_EQ(kLabel.view(), utf8ToCp932("控え"));
  EXPECT_EQ(std::string(kLabel), "\x8D\x54\x82\xA6");
}

}  // namespace
}  // namespace nubara
