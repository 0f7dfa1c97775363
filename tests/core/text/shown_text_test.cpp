#include "text/shown_text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "text/cp932.h"

namespace nubara {
namespace {

struct Case {
  std::string_view text;
  TextEncoding encoding;
  size_t characters;
  size_t length;  // the bytes kept
};

constexpr TextEncoding kCp932 = TextEncoding::Cp932;
constexpr TextEncoding kUtf8 = TextEncoding::Utf8;

TEST(ShownTextLength, KeepsWholeCharactersOnly) {
  const Case cases[] = {
      {"", kCp932, 3, 0},
      {"ABCD", kCp932, 3, 3},
      {"ABC", kCp932, 3, 3},
      {"\x96\xEC\x8B\x85\x93\x8A", kCp932, 2, 4},  // 野球投: two double-byte characters
      {"A\x96\xEC", kCp932, 1, 1},                 // never between a lead and its trail
      {"\xBC\xB0\xB6\xDE", kCp932, 3, 3},          // half-width katakana are one byte each
      {"\x81\x5C\x81", kCp932, 2, 3},              // a lead byte at the very end is one
      {"\x80\x80\x80\x80", kCp932, 2, 2},          // bytes that start nothing count alone
      {"野球投", kUtf8, 2, 6},                     // three bytes each
      {"a\xF0\x9F\x98\x80z", kUtf8, 2, 5},         // a four-byte character stays whole
      {"\xC3\xA9\xC3\xA9", kUtf8, 1, 2},
      {"\x80\x80\x80\x80\x80\x80", kUtf8, 3, 3},  // stray continuation bytes count alone
      {"\xE9\x87\x8E\x80\x80", kUtf8, 2, 4},      // a lead takes no more than its form
      {"\xE9\x87"
       "AB",
       kUtf8, 2, 3},                  // a short form ends at the next start
      {"\xFF\xFE\xFD", kUtf8, 2, 2},  // invalid bytes count alone
      {"ABC", kUtf8, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(shownTextLength(c.text, c.encoding, c.characters), c.length)
        << "text of " << c.text.size() << " bytes, " << c.characters << " characters";
  }
}

TEST(ShownText, MarksACutTextWithAnEllipsisInItsEncoding) {
  EXPECT_EQ(shownText("ABC", kCp932, 3), "ABC");
  EXPECT_EQ(shownText("ABCD", kCp932, 3), "ABC\x81\x63");
  EXPECT_EQ(shownText("野球投", kUtf8, 2), "野球…");
  EXPECT_EQ(cp932ToUtf8(shownText("\x96\xEC\x8B\x85\x93\x8A", kCp932, 1)), "野…");
}

// A name of megabytes comes back as a few hundred characters, whole ones.
TEST(ShownText, ALongNameIsCutToWhatAWindowShows) {
  std::string name = "A";
  while (name.size() < (4u << 20)) name += "\x96\xEC";  // 野
  const std::string shown = shownText(name, kCp932);
  EXPECT_EQ(shown.size(), 1 + 2 * (kShownTextCharacters - 1) + 2);
  EXPECT_EQ(shown.substr(shown.size() - 2), "\x81\x63");
  // Every character converts: no lead byte lost its trail byte.
  EXPECT_EQ(cp932ToUtf8(shown).find("\xEF\xBF\xBD"), std::string::npos);
}

}  // namespace
}  // namespace nubara
