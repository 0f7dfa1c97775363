#include "text/cp932.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "reference/reference_cp932.h"

namespace nubara {
namespace {

std::string pair(unsigned code) {
  return {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
}

struct Case {
  std::string_view cp932;
  std::string_view utf8;
};

// What iconv gives for each, so that a reference gone wrong shows too.
TEST(Cp932ToUtf8, ConvertsCharactersAndReplacesEachOffendingByte) {
  const Case cases[] = {
      {"\x96\xEC\x8B\x85", "野球"},
      {"\x5C\x96\xEC~", "\\野~"},            // ASCII stays ASCII beside them
      {"\xBC\xB0\xB6\xDE\xD9", "ｼｰｶﾞﾙ"},     // half-width katakana are single bytes
      {"\x87\x40\xFA\x40\x81\x5F", "①ⅰ＼"},  // the vendor rows and the full-width backslash
      {"\xF0\x40", "\xEE\x80\x80"},          // the user-defined area
      {"\x80", "\xEF\xBF\xBD"},              // starts no character
      {"\xA0\xFD\xFF", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"A\x81", "A\xEF\xBF\xBD"},     // cut short at the end
      {"\x81\x20", "\xEF\xBF\xBD "},  // a next byte that no character has
      {"\x81\x7F\x96\xEC", "\xEF\xBF\xBD\x7F野"},
      {"\x85\x40", "\xEF\xBF\xBD@"},  // an unmapped code: its next byte is read again
      {"\xEB\x40\xEB", "\xEF\xBF\xBD@\xEF\xBF\xBD"},
      {"\x81\x81\x81", "＝\xEF\xBF\xBD"},  // a lead byte as next byte, then alone
      {std::string_view("\x00\x96\xEC\x00", 4), std::string_view("\x00野\x00", 5)},
  };
  for (const Case& c : cases) EXPECT_EQ(cp932ToUtf8(c.cp932), c.utf8) << c.utf8;
}

// Every byte and every pair, alone and among others: as the loop over iconv.
TEST(Cp932ToUtf8, GivesWhatTheLoopOverIconvGivesForEveryCode) {
  for (unsigned byte = 0; byte < 256; ++byte) {
    const std::string one(1, static_cast<char>(byte));
    ASSERT_EQ(cp932ToUtf8(one), reference::cp932ToUtf8(one)) << byte;
    ASSERT_EQ(cp932ToUtf8("ab" + one), reference::cp932ToUtf8("ab" + one)) << byte;
  }
  for (unsigned code = 0; code < 65536; ++code) {
    const std::string two = pair(code);
    for (const std::string& text :
         {two, two + "A", "A" + two, two + "\x81", "\x96\xEC" + two + "\x96\xEC" + two})
      ASSERT_EQ(cp932ToUtf8(text), reference::cp932ToUtf8(text)) << std::hex << code;
  }
}

// Random texts: short and long, mostly ASCII or mostly not, so that runs of
// ASCII of every length and alignment meet characters, and texts that grow
// threefold (half-width katakana, offending bytes) fill the output buffer.
std::vector<std::string> randomTexts(uint32_t seed, int count) {
  std::mt19937 random(seed);
  const std::string_view alphabets[] = {
      "ab 12\t\n",
      "\x81\x82\x83\x88\x89\x96\x97\xE0\xEA\xFA\xFC\x40\x7E\x80\x9F\xA0\xFC",
      "\xA1\xB0\xDF\x80\xA0\xFD\xFE\xFF",
  };
  std::vector<std::string> texts;
  for (int n = 0; n < count; ++n) {
    const size_t length = n % 10 == 0 ? random() % 9000 : random() % 80;
    const unsigned asciiShare = random() % 101;
    std::string text;
    for (size_t at = 0; at < length; ++at) {
      const unsigned draw = random() % 100;
      if (draw < asciiShare) {
        text += alphabets[0][random() % alphabets[0].size()];
      } else if (draw % 7 == 0) {
        text += static_cast<char>(random() % 256);
      } else {
        const std::string_view from = alphabets[1 + draw % 2];
        text += from[random() % from.size()];
      }
    }
    texts.push_back(std::move(text));
  }
  return texts;
}

TEST(Cp932ToUtf8, GivesWhatTheLoopOverIconvGivesForRandomTexts) {
  for (const std::string& text : randomTexts(932, 20000))
    ASSERT_EQ(cp932ToUtf8(text), reference::cp932ToUtf8(text)) << ::testing::PrintToString(text);
}

// The table is shared and filled as texts need it: threads that start on an
// empty one, and fill the same codes at once, still all get iconv's answer.
TEST(Cp932ToUtf8, ThreadsFillingTheTableTogetherGetTheSameAnswers) {
  const std::vector<std::string> texts = randomTexts(7, 400);
  std::vector<std::string> expected;
  for (const std::string& text : texts) expected.push_back(reference::cp932ToUtf8(text));
  std::vector<int> wrong(6, 0);
  std::vector<std::thread> threads;
  for (size_t t = 0; t < wrong.size(); ++t) {
    threads.emplace_back([&, t] {
      for (size_t i = 0; i < texts.size(); ++i)
        if (cp932ToUtf8(texts[i]) != expected[i]) ++wrong[t];
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (size_t t = 0; t < wrong.size(); ++t) EXPECT_EQ(wrong[t], 0) << "thread " << t;
}

}  // namespace
}  // namespace nubara
