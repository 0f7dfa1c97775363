/*
 * Checks the rules for the texts of the player dialog: what a digits-only field accepts, how a
 * text becomes a number, when OK is refused and which bytes a name is stored as. refusePlayerTexts
 * and typedName both compare the typed text with what the dialog opened with, because a value from
 * the file may break rules that typing has to keep. Names and messages are CP932 bytes in the
 * records and UTF-8 in the dialog's texts.
 */
#include "lineup/player_texts.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

#include "text/cp932.h"

namespace nubara {
namespace {

TEST(PlayerTexts, ADigitsOnlyFieldRefusesKeysBeyondItsLimit) {
  struct Case {
    const char* keys;
    int32_t limit;
    std::optional<std::string> text;
  };
  // Surplus digits are cut off, so "123" with limit 2 gives "12", but a single key that is no
  // digit rejects the whole text.
  const Case cases[] = {
      {"7", 2, "7"},           {"123", 2, "12"},        {"1234", 3, "123"},      {"", 3, ""},
      {"1a", 2, std::nullopt}, {"-1", 3, std::nullopt}, {"１", 2, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(typedDigits(c.keys, c.limit), c.text) << c.keys;
}

// A change of a digits-only field as the window's edit makes it: typed,
// pasted over a selection, or deleted.
TEST(PlayerTexts, ADigitsOnlyFieldTakesOnlyChangesThatPutInDigitsWithinItsLimit) {
  struct Case {
    const char* what;
    std::u16string before, after;
    int32_t limit;
    bool takes;
  };
  // What counts is the change, not whether the result is valid. "1000" cut to "100" passes, and
  // deleting always has to work so that a too-long text can be repaired, while "1000" to "10900"
  // puts in a digit beyond the limit of 3.
  const Case cases[] = {
      {"a digit typed", u"1", u"12", 2, true},
      {"a digit typed in the middle", u"13", u"123", 3, true},
      {"a digit beyond the limit", u"12", u"123", 2, false},
      {"a letter", u"1", u"1a", 2, false},
      {"a minus sign", u"", u"-", 3, false},
      {"a full-width digit", u"", u"\uFF11", 2, false},
      {"two digits pasted", u"", u"12", 2, true},
      {"a selection replaced by digits", u"12", u"34", 2, true},
      {"a selection replaced by a letter", u"12", u"1x", 2, false},
      {"a digit deleted", u"12", u"1", 2, true},
      {"everything deleted", u"123", u"", 3, true},
      {"a too-long filled text shortened", u"1000", u"100", 3, true},
      {"a too-long filled text lengthened", u"1000", u"10000", 3, false},
      {"a digit typed into a too-long filled text", u"1000", u"10900", 3, false},
      {"the same text", u"7", u"7", 2, true},
      {"a repeated digit typed", u"11", u"111", 3, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(digitsFieldTakes(c.before, c.after, c.limit), c.takes) << c.what;
}

TEST(PlayerTexts, TextsAreReadFromTheirLeadingDigits) {
  struct Case {
    const char* text;
    int32_t value;
  };
  // Reading stops at the first character that is no digit, no digits at all give 0, and values too
  // large for int32_t stop at its limits instead of wrapping.
  const Case cases[] = {
      {"", 0},
      {"7", 7},
      {"-1", -1},
      {"12a", 12},
      {"007", 7},
      {"-", 0},
      {"x1", 0},
      {"99999999999", std::numeric_limits<int32_t>::max()},
      {"-99999999999", std::numeric_limits<int32_t>::min()},
  };
  for (const Case& c : cases) EXPECT_EQ(leadingDecimal(c.text), c.value) << c.text;
}

TEST(PlayerTexts, OKIsRefusedForATooLongFilledTextOrAnUnsavableName) {
  const PlayerTexts filled{"3", "5", "佐藤", "1000"};
  struct Case {
    const char* what;
    PlayerTexts typed;
    std::optional<PlayerTextField> refused;
  };
  // 100 is refused as a batting order but accepted as a number, whose limit is three characters.
  // "-1" passes although it could not be typed, since a row without a number opens with it.
  const Case cases[] = {
      {"a number of 1000 from the file", filled, PlayerTextField::Number},
      {"shortened", {"3", "5", "佐藤", "100"}, std::nullopt},
      {"a batting order of 100", {"100", "5", "佐藤", "1"}, PlayerTextField::Order},
      {"fields are checked position first",
       {"100", "100", "佐藤", "1000"},
       PlayerTextField::Position},
      {"a comma in the name", {"3", "5", "佐藤,一郎", "1"}, PlayerTextField::Name},
      {"a name CP932 cannot hold", {"3", "5", "김", "1"}, PlayerTextField::Name},
      {"half-width katakana and full-width signs", {"3", "5", "ｻﾄｳ（一）", "1"}, std::nullopt},
      {"a minus sign that came filled", {"3", "5", "佐藤", "-1"}, std::nullopt},
  };
  for (const Case& c : cases) {
    const auto refusal = refusePlayerTexts(filled, c.typed);
    EXPECT_EQ(refusal ? std::optional(refusal->field) : std::nullopt, c.refused) << c.what;
  }
  // An unchanged number is still checked, unlike an unchanged name.
  const auto refusal = refusePlayerTexts(filled, filled);
  ASSERT_TRUE(refusal);
  EXPECT_EQ(cp932ToUtf8(refusal->message.what), "背番号が長すぎます。");
  EXPECT_EQ(cp932ToUtf8(refusal->message.detail), "3 文字以内で入力してください。");
}

// An empty row (an emptied bench row holds "" and -1) may be confirmed as
// it is, but not given a number without a name: the member it reaches
// would be read back as xxx.
TEST(PlayerTexts, AnEmptyNameIsRefusedOnceTheRowHasANumber) {
  const PlayerTexts empty{"", "", "", "-1"};
  EXPECT_FALSE(refusePlayerTexts(empty, empty));
  // An empty number field counts as a number too, because it reads as 0 and no longer says "-1".
  for (const char* number : {"5", "", "0"}) {
    const auto refusal = refusePlayerTexts(empty, PlayerTexts{"", "", "", number});
    ASSERT_TRUE(refusal) << number;
    EXPECT_EQ(refusal->field, PlayerTextField::Name);
    EXPECT_EQ(cp932ToUtf8(refusal->message.what), "名前を入力してください。");
  }
  EXPECT_FALSE(refusePlayerTexts(empty, PlayerTexts{"", "", "新人", "5"}));
}

TEST(PlayerTexts, AnUnchangedNameIsNeverRefused) {
  // The byte is shown as a replacement character, which CP932 cannot hold. Checked like a typed
  // name it would block OK for a player nobody touched.
  const PlayerTexts filled{"1", "1", cp932ToUtf8("\xFF"), "5"};  // bytes that are not CP932
  EXPECT_FALSE(refusePlayerTexts(filled, filled));
  EXPECT_EQ(typedName("\xFF", filled.name), "\xFF");
  EXPECT_EQ(typedName("\xFF", "x"), "x");
  // No value means the name cannot be encoded; the old bytes are not used in its place.
  EXPECT_FALSE(typedName("\xFF", "김"));
}

}  // namespace
}  // namespace nubara
