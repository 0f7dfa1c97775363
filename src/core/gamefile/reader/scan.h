#pragma once

// Number and byte scanning primitives of the game file reader: the item
// number rules, the separators of an item, the line's end, and the looks at
// several bytes at once that the fast paths take. Each function says how far
// it may read; none writes anything but its outputs.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "model/game_record.h"
#include "text/cp932.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace nubara::reader {

// A number read from bytes, and whether it had to be clipped into int32.
struct Number {
  int32_t value = 0;
  bool clipped = false;
};

// The value of the decimal digits [start, stop), saturated at the int32 range.
Number digitsValue(const char* start, const char* stop, bool negative);

// Reads the decimal digits from `cursor` up to `end` and leaves it on the
// first byte that is not a digit; the value saturates at the int32 range.
Number readDigits(const char*& cursor, const char* end, bool negative);

// The value of a digit byte, or a value above 9 for any other byte.
inline uint32_t digitOf(char c) {
  return static_cast<uint32_t>(static_cast<unsigned char>(c)) - static_cast<uint32_t>('0');
}

inline bool isWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Item numbers and the GAME time in [p, end): white space, an optional sign,
// digits; the first other byte ends the number; no digits give 0.
inline Number itemNumber(const char* p, const char* end) {
  while (p < end && isWhiteSpace(*p)) ++p;
  bool negative = false;
  if (p < end && (*p == '-' || *p == '+')) negative = *p++ == '-';
  return readDigits(p, end, negative);
}

// Header numbers in [p, end): leading spaces, an optional '-', digits.
inline Number headerNumber(const char* p, const char* end) {
  while (p < end && *p == ' ') ++p;
  bool negative = false;
  if (p < end && *p == '-') {
    negative = true;
    ++p;
  }
  return readDigits(p, end, negative);
}

// What a byte does inside an item: nothing (most bytes), end it (a comma;
// a space in tokenizer A), or take the next byte along (a CP932 lead byte,
// so that the second byte of a double-byte character never separates).
enum ByteKind : uint8_t { kPlain, kComma, kSpace, kLead };

inline constexpr std::array<uint8_t, 256> kByteKinds = [] {
  std::array<uint8_t, 256> kinds{};
  for (int c = 0; c < 256; ++c)
    kinds[static_cast<size_t>(c)] = isCp932LeadByte(static_cast<unsigned char>(c)) ? kLead : kPlain;
  kinds[','] = kComma;
  kinds[' '] = kSpace;
  return kinds;
}();

// The end of the item that begins at `p`: the first separator outside a
// double-byte character, or `end`. Tokenizer A (`spaceSeparates`) ends
// items at commas and spaces, tokenizer B at commas only.
inline const char* itemEnd(const char* p, const char* end, bool spaceSeparates) {
  while (p < end) {
    const uint8_t kind = kByteKinds[static_cast<unsigned char>(*p)];
    if (kind == kPlain) {
      ++p;
    } else if (kind == kLead) {
      p += 2;
    } else if (kind == kComma || spaceSeparates) {
      return p;
    } else {
      ++p;  // a space inside an item of tokenizer B
    }
  }
  return end;  // a lead byte at the very end ends the line
}

// The items that fill most lines: one to four digits, or '-' and a digit,
// followed by a comma. Reads one at `p` into `value` and moves `p` past its
// comma, or gives false and leaves both alone. A byte is read only after a
// digit, so the read stays before the byte that ends the line.
[[gnu::always_inline]] inline bool plainItem(const char*& p, int32_t& value) {
  const uint32_t first = digitOf(p[0]);
  if (first <= 9) {
    if (p[1] == ',') {
      value = static_cast<int32_t>(first);
      p += 2;
      return true;
    }
    const uint32_t second = digitOf(p[1]);
    if (second > 9) return false;
    if (p[2] == ',') {
      value = static_cast<int32_t>(first * 10 + second);
      p += 3;
      return true;
    }
    const uint32_t third = digitOf(p[2]);
    if (third > 9) return false;
    if (p[3] == ',') {
      value = static_cast<int32_t>(first * 100 + second * 10 + third);
      p += 4;
      return true;
    }
    const uint32_t fourth = digitOf(p[3]);
    if (fourth > 9 || p[4] != ',') return false;
    value = static_cast<int32_t>(first * 1000 + second * 100 + third * 10 + fourth);
    p += 5;
    return true;
  }
  if (first != static_cast<uint32_t>('-' - '0')) return false;
  const uint32_t digit = digitOf(p[1]);
  if (digit > 9 || p[2] != ',') return false;
  value = -static_cast<int32_t>(digit);
  p += 3;
  return true;
}

// The most frequent items of a play line, each read from the four bytes at
// `p` (`bytes`, the first byte lowest): into `value`, moving `p` past its
// comma, or false, leaving both alone.

// A digit and a comma: the subtraction leaves just the digit's value.
[[gnu::always_inline]] inline bool oneDigitItem(uint32_t bytes, const char*& p, int32_t& value) {
  const uint32_t digit = static_cast<uint16_t>(bytes - (uint32_t{','} << 8 | '0'));
  if (digit > 9) return false;
  value = static_cast<int32_t>(digit);
  p += 2;
  return true;
}

// Two digits and a comma leave each digit's value in its byte and 0 in the
// third. Any other byte there sets a high bit of one of the three bytes, or
// of a digit's byte once 0x76 is added to it (a value above 9), since a
// byte below its subtrahend borrows from the next and sets its own.
[[gnu::always_inline]] inline bool twoDigitItem(uint32_t bytes, const char*& p, int32_t& value) {
  const uint32_t two = (bytes - (uint32_t{','} << 16 | uint32_t{'0'} << 8 | '0')) & 0xFFFFFF;
  if (((two | (two + 0x7676)) & 0xFF8080) != 0) return false;
  value = static_cast<int32_t>((two & 0xFF) * 10 + (two >> 8));
  p += 3;
  return true;
}

// "-1," (nobody).
[[gnu::always_inline]] inline bool nobodyItem(uint32_t bytes, const char*& p, int32_t& value) {
  if ((bytes & 0xFFFFFF) != (uint32_t{','} << 16 | uint32_t{'1'} << 8 | '-')) return false;
  value = kNone;
  p += 3;
  return true;
}

// Three digits and a comma, as twoDigitItem().
[[gnu::always_inline]] inline bool threeDigitItem(uint32_t bytes, const char*& p, int32_t& value) {
  const uint32_t three =
      bytes - (uint32_t{','} << 24 | uint32_t{'0'} << 16 | uint32_t{'0'} << 8 | '0');
  if (((three | (three + 0x767676)) & 0xFF808080) != 0) return false;
  value = static_cast<int32_t>((three & 0xFF) * 100 + ((three >> 8) & 0xFF) * 10 +
                               ((three >> 16) & 0xFF));
  p += 4;
  return true;
}

// Four digits and a comma, as twoDigitItem(), from the eight bytes at `p`.
[[gnu::always_inline]] inline bool fourDigitItem(uint64_t bytes, const char*& p, int32_t& value) {
  const uint64_t four = (bytes - 0x2C30303030) & 0xFFFFFFFFFF;  // ",0000" from the fifth byte
  if (((four | (four + 0x76767676)) & 0xFF80808080) != 0) return false;
  // The digits' values in pairs, then the pairs: 1000 * d0 + 100 * d1 + 10 * d2 + d3.
  uint32_t digits = static_cast<uint32_t>(four);
  digits = (digits * 10 + (digits >> 8)) & 0x00FF00FF;
  value = static_cast<int32_t>((digits * 100 + (digits >> 16)) & 0xFFFF);
  p += 5;
  return true;
}

// What a field's item most often is, to be looked for first: a play's
// result code is often four digits or three, or one, which is looked for
// first all the same as it costs least to rule out.
enum class Likely { kOneDigit, kTwoDigits, kNobody, kResult };

// One of the most frequent items at `p`, the field's likely one looked for
// first: kResult takes one to four digits, the others one or two digits or
// "-1,". Reads four bytes from `p` on (eight for kResult), so that many
// bytes must follow it.
template <Likely kLikely>
[[gnu::always_inline]] inline bool frequentItem(const char*& p, int32_t& value) {
  if (kLikely == Likely::kResult) {
    uint64_t eight;
    std::memcpy(&eight, p, sizeof eight);
    const auto bytes = static_cast<uint32_t>(eight);
    return oneDigitItem(bytes, p, value) || fourDigitItem(eight, p, value) ||
           threeDigitItem(bytes, p, value) || twoDigitItem(bytes, p, value);
  }
  uint32_t bytes;
  std::memcpy(&bytes, p, sizeof bytes);
  switch (kLikely) {
    case Likely::kOneDigit:
      return oneDigitItem(bytes, p, value) || twoDigitItem(bytes, p, value) ||
             nobodyItem(bytes, p, value);
    case Likely::kTwoDigits:
      return twoDigitItem(bytes, p, value) || oneDigitItem(bytes, p, value) ||
             nobodyItem(bytes, p, value);
    case Likely::kNobody:
      return nobodyItem(bytes, p, value) || twoDigitItem(bytes, p, value) ||
             oneDigitItem(bytes, p, value);
    case Likely::kResult:
      break;
  }
  return false;
}

// A number item in the canonical form at `p`: an optional '-' and one to
// nine digits (so that it cannot overflow), then a comma. Reads it into
// `value` and gives the position after the comma, or gives null. Reads up
// to the first byte that is not a digit.
inline const char* canonicalNumber(const char* p, int32_t& value) {
  if (plainItem(p, value)) return p;
  const bool negative = *p == '-';
  const char* const digits = p + negative;
  const char* q = digits;
  uint32_t magnitude = 0;
  for (uint32_t digit; (digit = digitOf(*q)) <= 9; ++q) magnitude = magnitude * 10 + digit;
  if (q == digits || q - digits > 9 || *q != ',') return nullptr;
  value = negative ? static_cast<int32_t>(0u - magnitude) : static_cast<int32_t>(magnitude);
  return q + 1;
}

// The number that ends a line in the canonical form at `p`: an optional
// '-' and one to nine digits, then the line's CR LF or LF. Reads it into
// `value` and gives the LF, or gives null.
inline const char* canonicalLastNumber(const char* p, int32_t& value) {
  if (const uint32_t digit = digitOf(p[0]); digit <= 9) {  // the most frequent: one or two digits
    if (p[1] == '\n') {
      value = static_cast<int32_t>(digit);
      return p + 1;
    }
    if (const uint32_t second = digitOf(p[1]); second <= 9 && p[2] == '\n') {
      value = static_cast<int32_t>(digit * 10 + second);
      return p + 2;
    }
  }
  const bool negative = *p == '-';
  const char* const digits = p + negative;
  const char* q = digits;
  uint32_t magnitude = 0;
  for (uint32_t digit; (digit = digitOf(*q)) <= 9; ++q) magnitude = magnitude * 10 + digit;
  if (q == digits || q - digits > 9) return nullptr;
  q += *q == '\r';
  if (*q != '\n') return nullptr;
  value = negative ? static_cast<int32_t>(0u - magnitude) : static_cast<int32_t>(magnitude);
  return q;
}

// Whether a byte may end a text item of a play line or take the line off
// the canonical form: a comma, a byte up to the space (CR, LF and the space
// among them) or a byte from 0x80 up (a CP932 lead byte among them).
inline bool endsCanonicalText(char c) { return c == ',' || static_cast<signed char>(c) <= ' '; }

// The bytes that endsCanonicalText() among the sixteen at `p`, one bit
// each, the first byte lowest.
inline uint32_t canonicalTextEnds(const char* p) {
#if defined(__SSE2__)
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  // A signed compare puts the bytes from 0x80 up below the space.
  const __m128i ends = _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8(',')),
                                    _mm_cmplt_epi8(v, _mm_set1_epi8(' ' + 1)));
  return static_cast<uint32_t>(_mm_movemask_epi8(ends));
#else
  // Callers take a zero for "no end among these sixteen", so it must be true.
  uint32_t ends = 0;
  for (int i = 0; i < 16; ++i) ends |= static_cast<uint32_t>(endsCanonicalText(p[i])) << i;
  return ends;
#endif
}

// The first byte from `p` on that endsCanonicalText(). One lies before
// `limit`, the end of the bytes, which no load passes.
inline const char* canonicalTextEnd(const char* p, const char* limit) {
  for (; limit - p >= 16; p += 16)
    if (const uint32_t ends = canonicalTextEnds(p); ends != 0) return p + __builtin_ctz(ends);
  while (!endsCanonicalText(*p)) ++p;
  return p;
}

// The ends of the texts of a play line's tail: the sixteen bytes from where
// they begin looked at once, which holds both texts and the length between
// them on most lines; beyond those bytes, byte by byte.
class CanonicalTextEnds {
 public:
  CanonicalTextEnds(const char* p, const char* limit)
      : base_(p), limit_(limit), ends_(limit - p >= 16 ? canonicalTextEnds(p) : 0) {}

  // The first byte from `p` (at or after the start) on that endsCanonicalText().
  const char* from(const char* p) const {
    const std::ptrdiff_t offset = p - base_;
    if (offset < 16) {
      const uint32_t ends = ends_ & (~uint32_t{0} << offset);
      if (ends != 0) return base_ + __builtin_ctz(ends);
    }
    return canonicalTextEnd(p, limit_);
  }

 private:
  const char* base_;
  const char* limit_;
  uint32_t ends_;  // 0 when the bytes end within sixteen
};

// The first LF at or after `p`, or `end`.
inline const char* findLineFeed(const char* p, const char* end) {
#if defined(__SSE2__)
  const __m128i lf = _mm_set1_epi8('\n');
  for (; end - p >= 16; p += 16) {
    const int mask =
        _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), lf));
    if (mask != 0) return p + __builtin_ctz(static_cast<unsigned>(mask));
  }
#endif
  const void* found = std::memchr(p, '\n', static_cast<size_t>(end - p));
  return found ? static_cast<const char*>(found) : end;
}

// The first ',' or LF at or after `p`. One lies before `limit`, the end of
// the bytes, which no load passes.
inline const char* findCommaOrLineFeed(const char* p, const char* limit) {
#if defined(__SSE2__)
  const __m128i comma = _mm_set1_epi8(',');
  const __m128i lf = _mm_set1_epi8('\n');
  for (; limit - p >= 16; p += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const int mask =
        _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, comma), _mm_cmpeq_epi8(v, lf)));
    if (mask != 0) return p + __builtin_ctz(static_cast<unsigned>(mask));
  }
#else
  static_cast<void>(limit);  // the byte loop stops at the LF that follows
#endif
  while (*p != ',' && *p != '\n') ++p;
  return p;
}

// Keeps at most `limit` bytes of `text` without splitting a double-byte character.
std::string_view clipText(std::string_view text, size_t limit);

}  // namespace nubara::reader
