// The reader's scanning primitives against plain readings of the same
// bytes: the number rules, item and text ends, and the looks at several
// bytes at once, over every combination of a few telling bytes.

#include "gamefile/reader/scan.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gamefile/reader/canonical_form.h"

namespace nubara::reader {
namespace {

TEST(Scan, NumberRules) {
  struct Case {
    std::string bytes;
    int32_t item;    // itemNumber()
    int32_t header;  // headerNumber()
    bool clipped;    // either
  };
  const Case cases[] = {
      {"42", 42, 42, false},
      {"  42", 42, 42, false},
      {"\t42", 42, 0, false},  // only the item rule skips white space other than spaces
      {"+7", 7, 0, false},     // and takes a '+'
      {"-7", -7, -7, false},
      {"- 7", 0, 0, false},
      {"12abc", 12, 12, false},
      {"", 0, 0, false},
      {"2147483647", 2147483647, 2147483647, false},
      {"2147483648", 2147483647, 2147483647, true},
      {"-2147483648", -2147483647 - 1, -2147483647 - 1, false},
      {"-2147483649", -2147483647 - 1, -2147483647 - 1, true},
      {"9999999999999999999", 2147483647, 2147483647, true},  // nineteen digits
      {"99999999999999999999999", 2147483647, 2147483647, true},
      {"0000000000000000000000042", 42, 42, false},  // leading zeros beyond nineteen digits
  };
  for (const Case& c : cases) {
    // A byte that ends a number follows, as on every line the reader hands on.
    const std::string line = c.bytes + "\n";
    const char* const end = line.data() + c.bytes.size();
    const Number item = itemNumber(line.data(), end);
    const Number header = headerNumber(line.data(), end);
    EXPECT_EQ(item.value, c.item) << c.bytes;
    EXPECT_EQ(header.value, c.header) << c.bytes;
    EXPECT_EQ(item.clipped, c.clipped) << c.bytes;
    EXPECT_EQ(header.clipped, c.clipped) << c.bytes;
  }
  // A number ends at the end given, digits after it or not.
  const std::string digits = "12345";
  EXPECT_EQ(itemNumber(digits.data(), digits.data() + 3).value, 123);
}

TEST(Scan, CanonicalNumbersAndLastNumbers) {
  struct Case {
    std::string bytes;
    std::optional<int32_t> value;  // none: not in the canonical form
    size_t length;                 // bytes taken, with the comma or up to the LF
  };
  const Case numbers[] = {
      {"0,", 0, 2},
      {"-1,", -1, 3},
      {"007,", 7, 4},
      {"123456789,", 123456789, 10},
      {"-123456789,", -123456789, 11},
      {"1234567890,", std::nullopt, 0},
      {"-,", std::nullopt, 0},
      {",", std::nullopt, 0},
      {"12\n", std::nullopt, 0},
      {"1 ,", std::nullopt, 0},
      {"+1,", std::nullopt, 0},
  };
  for (const Case& c : numbers) {
    const std::string bytes = c.bytes + std::string(16, '\n');
    int32_t value = 0;
    const char* const next = canonicalNumber(bytes.data(), value);
    ASSERT_EQ(next != nullptr, c.value.has_value()) << c.bytes;
    if (!next) continue;
    EXPECT_EQ(value, *c.value) << c.bytes;
    EXPECT_EQ(static_cast<size_t>(next - bytes.data()), c.length) << c.bytes;
  }
  const Case lastNumbers[] = {
      {"5\n", 5, 1},
      {"42\n", 42, 2},
      {"42\r\n", 42, 3},
      {"-3\n", -3, 2},
      {"999999999\n", 999999999, 9},
      {"1234567890\n", std::nullopt, 0},
      {"5\rx", std::nullopt, 0},
      {"\n", std::nullopt, 0},
      {"5,\n", std::nullopt, 0},
      {"5 \n", std::nullopt, 0},
  };
  for (const Case& c : lastNumbers) {
    const std::string bytes = c.bytes + std::string(16, 'x');
    int32_t value = 0;
    const char* const lineFeed = canonicalLastNumber(bytes.data(), value);
    ASSERT_EQ(lineFeed != nullptr, c.value.has_value()) << c.bytes;
    if (!lineFeed) continue;
    EXPECT_EQ(value, *c.value) << c.bytes;
    EXPECT_EQ(static_cast<size_t>(lineFeed - bytes.data()), c.length) << c.bytes;
  }
}

// Every string of `length` bytes out of `alphabet`, one after the other.
template <typename Check>
void everyString(const std::string& alphabet, size_t length, Check check) {
  std::vector<size_t> digits(length, 0);
  std::string text(length, alphabet[0]);
  for (;;) {
    check(text);
    size_t i = 0;
    while (i < length && ++digits[i] == alphabet.size()) digits[i++] = 0;
    if (i == length) return;
    for (size_t k = 0; k < length; ++k) text[k] = alphabet[digits[k]];
  }
}

// The item at the front of `text` the plain way: an optional '-', one to
// nine digits and a comma.
struct Plain {
  bool ok = false;
  bool negative = false;
  size_t digits = 0;
  int32_t value = 0;
  size_t length = 0;
};
Plain plainRead(const std::string& text) {
  Plain plain;
  size_t i = 0;
  plain.negative = i < text.size() && text[i] == '-';
  i += plain.negative;
  int64_t value = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
    value = value * 10 + (text[i++] - '0');
    ++plain.digits;
  }
  plain.ok = plain.digits >= 1 && plain.digits <= 9 && i < text.size() && text[i] == ',';
  plain.value = static_cast<int32_t>(plain.negative ? -value : value);
  plain.length = i + 1;
  return plain;
}

TEST(Scan, EachLookAtSeveralBytesReadsWhatThePlainReadingDoes) {
  // Digits, the bytes just outside them, separators and line ends.
  const std::string alphabet = "079/:,-1 \n";
  everyString(alphabet, 6, [](const std::string& item) {
    const std::string bytes = item + std::string(10, '\n');
    const Plain plain = plainRead(bytes);
    const auto check = [&](const char* what, bool recognised, const char* p, int32_t value,
                           bool expected) {
      ASSERT_EQ(recognised, expected) << what << " '" << item << "'";
      if (!recognised) return;
      EXPECT_EQ(value, plain.value) << what << " '" << item << "'";
      EXPECT_EQ(static_cast<size_t>(p - bytes.data()), plain.length) << what << " '" << item << "'";
    };
    const bool nobody = item.rfind("-1,", 0) == 0;
    const bool upToTwo = plain.ok && !plain.negative && plain.digits <= 2;
    const bool upToFour = plain.ok && !plain.negative && plain.digits <= 4;
    const bool plainForm = upToFour || (plain.ok && plain.negative && plain.digits == 1);
    int32_t value = 0;
    const char* p = bytes.data();
    bool got = plainItem(p, value);
    check("plainItem", got, p, value, plainForm);
    p = bytes.data();
    got = frequentItem<Likely::kResult>(p, value);
    check("kResult", got, p, value, upToFour);
    p = bytes.data();
    got = frequentItem<Likely::kOneDigit>(p, value);
    check("kOneDigit", got, p, value, upToTwo || nobody);
    p = bytes.data();
    got = frequentItem<Likely::kTwoDigits>(p, value);
    check("kTwoDigits", got, p, value, upToTwo || nobody);
    p = bytes.data();
    got = frequentItem<Likely::kNobody>(p, value);
    check("kNobody", got, p, value, upToTwo || nobody);
    const char* const next = canonicalNumber(bytes.data(), value);
    check("canonicalNumber", next != nullptr, next, value, plain.ok);
  });
}

TEST(Scan, RunsOfItemsReadWhatTheItemsOneByOneRead) {
  // A run is read whole when each of its items has the run's form.
  const std::string alphabet = "09/:,";
  const auto itemsOf = [](const std::string& bytes, const std::vector<size_t>& widths,
                          std::vector<int32_t>& values) {
    size_t at = 0;
    for (const size_t width : widths) {
      const Plain plain = plainRead(bytes.substr(at));
      if (!plain.ok || plain.negative || plain.digits != width) return false;
      values.push_back(plain.value);
      at += plain.length;
    }
    return true;
  };
  everyString(alphabet, 8, [&](const std::string& run) {
    const std::string bytes = run + std::string(8, '\n');
    std::vector<int32_t> expected;
    const bool whole = itemsOf(bytes, {1, 1, 1, 1}, expected);
    int32_t values[4] = {-5, -5, -5, -5};
    const char* p = bytes.data();
    ASSERT_EQ(fourOneDigitItems(p, values), whole) << run;
    if (whole) {
      EXPECT_EQ(std::vector<int32_t>(values, values + 4), expected) << run;
      EXPECT_EQ(p, bytes.data() + 8);
    } else {
      EXPECT_EQ(p, bytes.data());
    }
  });
  everyString(alphabet, 6, [&](const std::string& run) {
    const std::string bytes = run + std::string(8, '\n');
    for (const size_t width : {size_t{1}, size_t{2}}) {
      std::vector<int32_t> expected;
      const bool whole = itemsOf(bytes, {width, width}, expected);
      int32_t a = -5, b = -5;
      const char* p = bytes.data();
      const bool got = width == 1 ? twoOneDigitItems(p, a, b) : twoTwoDigitItems(p, a, b);
      ASSERT_EQ(got, whole) << run << " width " << width;
      if (!whole) continue;
      EXPECT_EQ((std::vector<int32_t>{a, b}), expected) << run;
      EXPECT_EQ(p, bytes.data() + 2 * (width + 1));
    }
  });
}

TEST(Scan, ItemEndsKeepDoubleByteCharactersWhole) {
  struct Case {
    std::string bytes;
    size_t spaceSeparates;  // the item's end with tokenizer A
    size_t commaOnly;       // with tokenizer B
  };
  const Case cases[] = {
      {"ab,c", 2, 2},     {"a b,c", 1, 3},
      {"\x81,x,y", 3, 3},  // the comma is a lead byte's second byte
      {"\x81 x y", 3, 5},  // and so is the space
      {"\xB1,x", 1, 1},    // a half-width katakana is one byte
      {"ab\x81", 3, 3},    // a lead byte at the end ends the line
      {"", 0, 0},
  };
  for (const Case& c : cases) {
    const std::string line = c.bytes + "\n";
    const char* const end = line.data() + c.bytes.size();
    EXPECT_EQ(static_cast<size_t>(itemEnd(line.data(), end, true) - line.data()), c.spaceSeparates)
        << c.bytes;
    EXPECT_EQ(static_cast<size_t>(itemEnd(line.data(), end, false) - line.data()), c.commaOnly)
        << c.bytes;
  }
}

TEST(Scan, SearchesFindTheFirstEndAcrossEverySixteenBytes) {
  // Each end byte at each position of a run of plain bytes, the search
  // starting at each position before it.
  for (const char endByte : {',', ' ', '\r', '\n', '\x01', '\x80', '\xFF'}) {
    for (size_t at = 0; at < 40; ++at) {
      std::string bytes(48, 'a');
      bytes[at] = endByte;
      bytes.back() = '\n';  // every search finds an end before the last byte
      const char* const base = bytes.data();
      const char* const limit = base + bytes.size();
      for (size_t from = 0; from <= at; ++from) {
        SCOPED_TRACE(testing::Message() << "end " << int(static_cast<unsigned char>(endByte))
                                        << " at " << at << " from " << from);
        EXPECT_EQ(canonicalTextEnd(base + from, limit), base + at);
        EXPECT_EQ(CanonicalTextEnds(base, limit).from(base + from), base + at);
        EXPECT_EQ(findLineFeed(base + from, limit), endByte == '\n' ? base + at : limit - 1);
        EXPECT_EQ(findCommaOrLineFeed(base + from, limit),
                  endByte == '\n' || endByte == ',' ? base + at : limit - 1);
      }
    }
  }
  const std::string none(20, 'a');
  EXPECT_EQ(findLineFeed(none.data(), none.data() + none.size()), none.data() + none.size());
}

TEST(Scan, ClipTextKeepsDoubleByteCharactersWhole) {
  struct Case {
    std::string text;
    size_t limit;
    std::string expected;
  };
  const Case cases[] = {
      {"abc", 5, "abc"},
      {"abc", 2, "ab"},
      {"a\x82\xA0"
       "b",
       2, "a"},
      {"a\x82\xA0"
       "b",
       3, "a\x82\xA0"},
      {"\xB1\xB2\xB3", 2, "\xB1\xB2"},  // half-width katakana, a byte each
  };
  for (const Case& c : cases) EXPECT_EQ(clipText(c.text, c.limit), c.expected) << c.text;
}

}  // namespace
}  // namespace nubara::reader
