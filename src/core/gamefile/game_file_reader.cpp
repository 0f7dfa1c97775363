#include "gamefile/game_file_reader.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <limits>
#include <type_traits>
#include <utility>
#include <vector>

#include "gamefile/game_file_writer.h"
#include "io/file_io.h"
#include "text/cp932.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The reader walks each line once. The numbers of a line are read where they
// stand, item after item, straight into the record; only the texts the
// record keeps are copied. Every line handed to a line's reader is followed
// by a byte that ends a number (its CR or LF, or the NUL of the copy made of
// a last line without one), so the digit loops need no bounds check, and a
// play line's leading numbers are read before its end is even looked for.
//
// Play and member lines in the form the writer gives them take short roads:
// a play line's leading numbers looked at four bytes at a time (where the
// bytes leave room for it), each field's most frequent form first, its tail
// and both texts in one pass, a member line item after item without the
// tokenizer. Both are read from the walk over the lines, where they stand,
// and find their line's end as they go. Whatever leaves that form is handed
// to the tokenizers, which read every line the same way, so both roads give
// the same record and the same diagnostics. Score lines and header numbers
// in the writer's form take short roads of their own in the same way.

namespace nubara {
namespace {

constexpr size_t kMaxTeamNameBytes = 255;
// Any file may create this many plays; beyond it a count must be backed by
// the play lines the rest of the file can hold.
constexpr int64_t kMinPlayBound = 4096;
// The fewest bytes a play line takes with the line feed before it: "\nPLY".
constexpr int64_t kShortestPlayLine = 4;
// The numbered items of a play line before its scored list: the twenty
// fields and the scored count.
constexpr int32_t kPlayNumbers = 21;

// A number read from bytes, and whether it had to be clipped into int32.
struct Number {
  int32_t value = 0;
  bool clipped = false;
};

// The value of the decimal digits [start, stop), saturated at the int32 range.
Number digitsValue(const char* start, const char* stop, bool negative) {
  constexpr int64_t kLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
  int64_t magnitude = 0;
  for (const char* q = start; q < stop && magnitude <= kLimit; ++q)
    magnitude = magnitude * 10 + (*q - '0');
  const int64_t bound = negative ? kLimit : kLimit - 1;
  if (magnitude > bound) return {static_cast<int32_t>(negative ? -bound : bound), true};
  return {static_cast<int32_t>(negative ? -magnitude : magnitude), false};
}

inline uint32_t digitOf(char c) {
  return static_cast<uint32_t>(static_cast<unsigned char>(c)) - static_cast<uint32_t>('0');
}

// Reads the decimal digits from `cursor` up to `end` and leaves it on the
// first byte that is not a digit. Nineteen digits cannot overflow 64 bits,
// so only longer numbers take the careful path; the GAME time's ten digits
// are clipped without it.
Number readDigits(const char*& cursor, const char* end, bool negative) {
  const char* p = cursor;
  uint64_t value = 0;
  for (uint32_t digit; p < end && (digit = digitOf(*p)) <= 9; ++p) value = value * 10 + digit;
  const char* const start = cursor;
  cursor = p;
  if (p - start > 9) {
    if (p - start > 19) return digitsValue(start, p, negative);
    const uint64_t bound = uint64_t{std::numeric_limits<int32_t>::max()} + negative;
    const bool clipped = value > bound;
    const auto magnitude = static_cast<uint32_t>(clipped ? bound : value);
    return {static_cast<int32_t>(negative ? 0u - magnitude : magnitude), clipped};
  }
  const auto low = static_cast<uint32_t>(value);
  return {negative ? static_cast<int32_t>(0u - low) : static_cast<int32_t>(low), false};
}

inline bool isWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Item numbers and the GAME time: white space, an optional sign, digits; the
// first other byte ends the number; no digits give 0.
Number itemNumber(const char* p, const char* end) {
  while (p < end && isWhiteSpace(*p)) ++p;
  bool negative = false;
  if (p < end && (*p == '-' || *p == '+')) negative = *p++ == '-';
  return readDigits(p, end, negative);
}

// Header numbers: leading spaces, an optional '-', digits.
Number headerNumber(const char* p, const char* end) {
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

constexpr std::array<uint8_t, 256> kByteKinds = [] {
  std::array<uint8_t, 256> kinds{};
  for (int c = 0; c < 256; ++c)
    kinds[static_cast<size_t>(c)] = isCp932LeadByte(static_cast<unsigned char>(c)) ? kLead : kPlain;
  kinds[','] = kComma;
  kinds[' '] = kSpace;
  return kinds;
}();

// The end of the item that begins at `p`: the first separator outside a
// double-byte character, or the end of the line. Tokenizer A
// (`spaceSeparates`) ends items at commas and spaces, tokenizer B at commas
// only.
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
// first. Reads four bytes from `p` on (eight for kResult), so that many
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

// A number item in the writer's form at `p`: an optional '-' and one to
// nine digits (so that it cannot overflow), then a comma. Reads it into
// `value` and gives the position after the comma, or gives null.
inline const char* writersNumber(const char* p, int32_t& value) {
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

// Whether a byte may end a text item of a play line or take the line off
// the writer's form: a comma, a byte up to the space (CR, LF and the space
// among them) or a byte from 0x80 up (a CP932 lead byte among them). The
// reader looks at the byte it stops at, and any but the one it expects
// there hands the line to the tokenizer.
inline bool endsWritersText(char c) { return c == ',' || static_cast<signed char>(c) <= ' '; }

// The bytes that endsWritersText() among the sixteen at `p`, one bit each,
// the first byte lowest.
inline uint32_t writersTextEnds(const char* p) {
#if defined(__SSE2__)
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  // A signed compare puts the bytes from 0x80 up below the space.
  const __m128i ends = _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8(',')),
                                    _mm_cmplt_epi8(v, _mm_set1_epi8(' ' + 1)));
  return static_cast<uint32_t>(_mm_movemask_epi8(ends));
#else
  // Callers take a zero for "no end among these sixteen", so it must be true.
  uint32_t ends = 0;
  for (int i = 0; i < 16; ++i) ends |= static_cast<uint32_t>(endsWritersText(p[i])) << i;
  return ends;
#endif
}

// The first byte from `p` on that endsWritersText(). One lies before
// `limit`, the end of the bytes, which no load passes.
inline const char* writersTextEnd(const char* p, const char* limit) {
  for (; limit - p >= 16; p += 16)
    if (const uint32_t ends = writersTextEnds(p); ends != 0) return p + __builtin_ctz(ends);
  while (!endsWritersText(*p)) ++p;
  return p;
}

// The ends of the texts of a play line's tail: the sixteen bytes from where
// they begin looked at once, which holds both texts and the length between
// them on most lines; beyond those bytes, byte by byte.
class WritersTextEnds {
 public:
  WritersTextEnds(const char* p, const char* limit)
      : base_(p), limit_(limit), ends_(limit - p >= 16 ? writersTextEnds(p) : 0) {}

  // The first byte from `p` (at or after the start) on that endsWritersText().
  const char* from(const char* p) const {
    const std::ptrdiff_t offset = p - base_;
    if (offset < 16) {
      const uint32_t ends = ends_ & (~uint32_t{0} << offset);
      if (ends != 0) return base_ + __builtin_ctz(ends);
    }
    return writersTextEnd(p, limit_);
  }

 private:
  const char* base_;
  const char* limit_;
  uint32_t ends_;  // 0 when the bytes end within sixteen
};

// An item that is not a plain number, read by the item number rule from
// its first byte `start`; gives the position after its separator.
[[gnu::noinline]] const char* otherNumberItem(const char* start, const char* end,
                                              bool spaceSeparates, int32_t& value, bool& clipped) {
  const char* const stop = itemEnd(start, end, spaceSeparates);
  const Number number = itemNumber(start, stop);
  value = number.value;
  clipped |= number.clipped;
  return stop + (stop < end);
}

// The item that begins at `p` (before `end`) read as a number; gives the
// position after its separator. Items such as 123 or -45 take a short road.
template <bool kSpaceSeparates>
inline const char* numberItem(const char* p, const char* end, int32_t& value, bool& clipped) {
  const char* q = p;
  const bool negative = *q == '-';
  q += negative;
  uint32_t digit = digitOf(*q);
  if (digit <= 9) {
    const char* const digits = q;
    uint32_t magnitude = digit;
    while ((digit = digitOf(*++q)) <= 9) magnitude = magnitude * 10 + digit;
    const char c = *q;
    if ((c == ',' || (kSpaceSeparates && c == ' ') || q == end) && q - digits <= 9) {
      value = negative ? static_cast<int32_t>(0u - magnitude) : static_cast<int32_t>(magnitude);
      return q + (q < end);
    }
  } else if (*p == ',') {
    value = 0;
    return p + 1;
  }
  return otherNumberItem(p, end, kSpaceSeparates, value, clipped);
}

// The next item from `p` read as a number, for what plainItem() leaves:
// tokenizer A skips the spaces before it. Gives the position after its
// separator, or null when the line has no more items.
template <bool kSpaceSeparates>
[[gnu::noinline]] const char* nextNumberItem(const char* p, const char* end, int32_t& value,
                                             bool& clipped) {
  if (kSpaceSeparates)
    while (*p == ' ') ++p;  // the byte at the end is no space
  if (p >= end) return nullptr;
  if (plainItem(p, value)) return p;
  return numberItem<kSpaceSeparates>(p, end, value, clipped);
}

// The items of one line, taken one at a time in the tokenizers' way, at
// most `limit` of them: tokenizer A (`kSpaceSeparates`) or B. Outside an
// item, tokenizer A skips spaces; with both tokenizers a comma there gives
// an empty item. The separator that ends an item is consumed with it.
template <bool kSpaceSeparates>
class Items {
 public:
  Items(const char* p, const char* end, int32_t limit) : p_(p), end_(end), left_(limit) {}

  // The next item as a number by the item number rule; false when the line
  // has no more items (or the limit is reached).
  [[gnu::always_inline]] bool number(int32_t& value, bool& clipped) {
    if (left_ > 0 && plainItem(p_, value)) {
      --left_;
      return true;
    }
    if (!start()) return false;
    p_ = numberItem<kSpaceSeparates>(p_, end_, value, clipped);
    return true;
  }

  // The next item's bytes; false when there are no more items.
  [[gnu::always_inline]] bool text(std::string_view& item) {
    if (!start()) return false;
    const char* const itemStart = p_;
    const char* const stop = itemEnd(itemStart, end_, kSpaceSeparates);
    item = std::string_view(itemStart, static_cast<size_t>(stop - itemStart));
    p_ = stop + (stop < end_);
    return true;
  }

  // Goes over the items left; true when the line held more than the limit.
  bool truncated() {
    std::string_view ignored;
    while (text(ignored)) {
    }
    return truncated_;
  }

  const char* position() const { return p_; }
  int32_t left() const { return left_; }

 private:
  [[gnu::always_inline]] bool start() {
    if (kSpaceSeparates)
      while (*p_ == ' ') ++p_;  // the byte at the end is no space
    if (p_ >= end_) return false;
    if (left_ == 0) {
      truncated_ = true;
      return false;
    }
    --left_;
    return true;
  }

  const char* p_;
  const char* end_;
  int32_t left_;
  bool truncated_ = false;
};

// The items of a line read as numbers in one pass, except the member's name
// kept as text, with the items that had to be clipped.
struct ItemNumbers {
  int32_t value[kMaxItems];
  uint64_t clipped[2] = {0, 0};  // one bit per item, when anyClipped
  bool anyClipped = false;
  std::string_view text;
  bool firstEmpty = false;  // item 0 is an empty item (tokenizer B)
  int32_t count = 0;
  bool truncated = false;

  bool clippedAt(int32_t i) const {
    return anyClipped &&
           ((clipped[static_cast<size_t>(i) >> 6] >> (static_cast<uint32_t>(i) & 63)) & 1);
  }
};

// Reads the items of [p, end) in one pass; with `kNameAt1` (a member line)
// item 1 is kept as text.
template <bool kSpaceSeparates, bool kNameAt1>
void readItemNumbers(const char* p, const char* end, ItemNumbers& out) {
  out.anyClipped = false;
  out.text = std::string_view();
  out.firstEmpty = p < end && *p == ',';
  int32_t i = 0;
  for (; i < kMaxItems; ++i) {
    int32_t& value = out.value[static_cast<size_t>(i)];
    if (kNameAt1 && i == 1) {
      if (p >= end) break;
      const char* const stop = itemEnd(p, end, kSpaceSeparates);
      out.text = std::string_view(p, static_cast<size_t>(stop - p));
      value = 0;
      p = stop + (stop < end);
      continue;
    }
    if (plainItem(p, value)) continue;
    bool clipped = false;
    p = nextNumberItem<kSpaceSeparates>(p, end, value, clipped);
    if (!p) break;
    if (clipped) {
      if (!out.anyClipped) out.clipped[0] = out.clipped[1] = 0;
      out.anyClipped = true;
      out.clipped[static_cast<size_t>(i) >> 6] |= uint64_t{1} << (i & 63);
    }
  }
  out.count = i;
  if (kSpaceSeparates && p)
    while (*p == ' ') ++p;
  out.truncated = i == kMaxItems && p && p < end;
}

// A score line's items in the writer's form from `p`, after the keyword:
// one space, then items of one to nine digits or none, each ending at a
// comma but the last, which ends the line at `end`. Reads them into `out`
// as readItemNumbers() would and gives true; gives false for anything else,
// which that reads.
bool readWritersItems(const char* p, const char* end, ItemNumbers& out) {
  if (*p != ' ') return false;
  ++p;
  int32_t count = 0;
  for (;;) {
    if (count == kMaxItems) return false;
    int32_t& value = out.value[count++];
    if (plainItem(p, value)) continue;
    if (*p == ',') {  // an unplayed half-inning; the byte at `end` is no comma
      value = 0;
      ++p;
      continue;
    }
    const char* q = p;
    uint32_t magnitude = 0;
    for (uint32_t digit; (digit = digitOf(*q)) <= 9; ++q) magnitude = magnitude * 10 + digit;
    if (q != end || q == p || q - p > 9) return false;
    value = static_cast<int32_t>(magnitude);
    break;
  }
  out.anyClipped = false;
  out.text = std::string_view();
  out.firstEmpty = false;  // the item begins after the space
  out.count = count;
  out.truncated = false;
  return true;
}

// Keeps at most `limit` bytes of `text` without splitting a double-byte character.
std::string_view clipText(std::string_view text, size_t limit) {
  if (text.size() <= limit) return text;
  size_t i = 0;
  while (i < limit) {
    const size_t width = isCp932LeadByte(static_cast<unsigned char>(text[i])) ? 2 : 1;
    if (i + width > limit) break;
    i += width;
  }
  return text.substr(0, i);
}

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

// The number that ends a line in the writer's form at `p`: an optional '-'
// and one to nine digits, then the line's CR LF or LF. Reads it into
// `value` and gives the LF, or gives null.
inline const char* writersLastNumber(const char* p, int32_t& value) {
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

inline bool startsWith(const char* line, size_t size, std::string_view keyword) {
  return size >= keyword.size() && std::memcmp(line, keyword.data(), keyword.size()) == 0;
}

// The numbered fields of a play, in the order of a play line's items. With
// the scored list and the two texts they are every field of a PlayRecord.
constexpr int32_t PlayRecord::*kFields[20] = {
    &PlayRecord::kind,          &PlayRecord::halfInning,    &PlayRecord::outs,
    &PlayRecord::balls,         &PlayRecord::strikes,       &PlayRecord::battingOrder,
    &PlayRecord::pitches,       &PlayRecord::batter,        &PlayRecord::fielder,
    &PlayRecord::pitcher,       &PlayRecord::runnerBefore1, &PlayRecord::runnerBefore2,
    &PlayRecord::runnerBefore3, &PlayRecord::runnerAfter1,  &PlayRecord::runnerAfter2,
    &PlayRecord::runnerAfter3,  &PlayRecord::result,        &PlayRecord::rbi,
    &PlayRecord::subBatter,     &PlayRecord::subFielder};

// The numbered fields, the scored list and the two texts are every field of
// a play: this binding stops compiling when one is added.
[[maybe_unused]] void namesEveryPlayField(PlayRecord& play) {
  [[maybe_unused]] auto& [kind, halfInning, outs, balls, strikes, battingOrder, pitches, batter,
                          fielder, pitcher, runnerBefore1, runnerBefore2, runnerBefore3,
                          runnerAfter1, runnerAfter2, runnerAfter3, result, rbi, scored, subBatter,
                          subFielder, pitchSequence, fieldingText] = play;
}

// Gives the numbered fields from `first` on the values of a new play.
void clearFields(PlayRecord& play, int32_t first) {
  static const PlayRecord fresh;
  for (int32_t i = first; i < 20; ++i) play.*kFields[i] = fresh.*kFields[i];
}

// Gives a row the value of a new play, keeping the memory of its list and texts.
void clearRow(PlayRecord& play) {
  clearFields(play, 0);
  play.scored.clear();
  play.pitchSequence.clear();
  play.fieldingText.clear();
}

// Bytes that must follow the first item for readShortNumbers(): five for
// each item of one to four digits and the four a look takes (the eight
// some looks take lie within them); and before a longer
// item, eleven for it and for each that may follow.
constexpr std::ptrdiff_t kShortRoom = 5 * kPlayNumbers + 4;
constexpr std::ptrdiff_t kLongRoom = 11 * kPlayNumbers + 4;

// What the numbered field `field` most often holds in a game: a batter's
// uniform number and the pitch count two digits, a base or a substitute
// nobody, the result a code of up to four digits, the rest one digit.
constexpr Likely likelyItem(size_t field) {
  if (field == 6 || field == 7) return Likely::kTwoDigits;
  if (field == 16) return Likely::kResult;
  if ((field >= 10 && field <= 15) || field == 18 || field == 19) return Likely::kNobody;
  return Likely::kOneDigit;
}

// One item on the short roads, or false: in the writer's form, an optional
// '-', one to nine digits and a comma, the most frequent looked at first.
// `end` is the end of the bytes.
template <Likely kLikely = Likely::kOneDigit>
[[gnu::always_inline]] inline bool shortItem(const char*& p, const char* end, int32_t& value) {
  if (frequentItem<kLikely>(p, value) || plainItem(p, value)) return true;
  if (end - p < kLongRoom) return false;
  const char* const next = writersNumber(p, value);
  if (!next) return false;
  p = next;
  return true;
}

// The numbered fields kFirst, kFirst + 1... of `play` read on the short
// roads, counted in `count`, up to the first that takes none of them.
template <size_t kFirst, size_t... kIndexes>
[[gnu::always_inline]] inline bool shortFields(const char*& p, const char* end, PlayRecord& play,
                                               int32_t& count, std::index_sequence<kIndexes...>) {
  return ((shortItem<likelyItem(kFirst + kIndexes)>(p, end, play.*kFields[kFirst + kIndexes]) &&
           (++count, true)) &&
          ...);
}

// Runs of the most frequent items checked and read at once, as
// twoDigitItem() checks one: each gives false and changes nothing unless
// the bytes at `p` are the whole run, else reads the values and moves `p`
// past the run's last comma. Each reads eight bytes from `p` on.

// Four items of one digit: "d,d,d,d,", the outs, balls, strikes and
// batting order of `play`.
[[gnu::always_inline]] inline bool fourOneDigitItems(const char*& p, PlayRecord& play) {
  uint64_t bytes;
  std::memcpy(&bytes, p, sizeof bytes);
  const uint64_t four = bytes - 0x2C302C302C302C30;
  if (((four | (four + 0x0076007600760076)) & 0xFF80FF80FF80FF80) != 0) return false;
#if defined(__SSE2__)
  // The digits' 16-bit lanes widened to 32 bits fill the four fields, which
  // lie side by side, with one store. (Stored field by field from an array,
  // they took eleven instructions where the compiler kept the fields apart.)
  static_assert(std::is_standard_layout_v<PlayRecord>);
  constexpr size_t kOuts = offsetof(PlayRecord, outs);
  static_assert(offsetof(PlayRecord, balls) == kOuts + 4 &&
                offsetof(PlayRecord, strikes) == kOuts + 8 &&
                offsetof(PlayRecord, battingOrder) == kOuts + 12);
  const __m128i values =
      _mm_unpacklo_epi16(_mm_cvtsi64_si128(static_cast<long long>(four)), _mm_setzero_si128());
  std::memcpy(reinterpret_cast<char*>(&play) + kOuts, &values, sizeof values);
#else
  play.outs = static_cast<int32_t>(four & 0xFF);
  play.balls = static_cast<int32_t>((four >> 16) & 0xFF);
  play.strikes = static_cast<int32_t>((four >> 32) & 0xFF);
  play.battingOrder = static_cast<int32_t>(four >> 48);
#endif
  p += 8;
  return true;
}

// Two items of one digit: "d,d,".
[[gnu::always_inline]] inline bool twoOneDigitItems(const char*& p, int32_t& a, int32_t& b) {
  uint32_t bytes;
  std::memcpy(&bytes, p, sizeof bytes);
  const uint32_t two = bytes - 0x2C302C30;
  if (((two | (two + 0x00760076)) & 0xFF80FF80) != 0) return false;
  a = static_cast<int32_t>(two & 0xFF);
  b = static_cast<int32_t>(two >> 16);
  p += 4;
  return true;
}

// Two items of two digits: "dd,dd,".
[[gnu::always_inline]] inline bool twoTwoDigitItems(const char*& p, int32_t& a, int32_t& b) {
  uint64_t bytes;
  std::memcpy(&bytes, p, sizeof bytes);
  const uint64_t two = (bytes - 0x2C30302C3030) & 0xFFFFFFFFFFFF;
  if (((two | (two + 0x007676007676)) & 0xFF8080FF8080) != 0) return false;
  // Each tens digit times ten plus the digit after it, in the tens' byte;
  // no byte carries into the next.
  const uint64_t pairs = two * 10 + (two >> 8);
  a = static_cast<int32_t>(pairs & 0xFF);
  b = static_cast<int32_t>((pairs >> 24) & 0xFF);
  p += 6;
  return true;
}

// What readShortNumbers() read: how many items, the scored count when it
// got that far, and where the first item it did not read begins.
struct ShortNumbers {
  const char* next;
  int32_t count;
  int32_t scoredCount;
};

// Reads the leading numbers of a play line at `p` into `play` (all but the
// last, the scored count) for as long as each takes one of the short roads.
// At least kShortRoom bytes must follow `p` before `end`, the end of the bytes.
// Built into readPlay(), lambda and all: the call cost more than the
// registers it spared, and a lambda of its own keeps `q` and the counts in
// memory.
[[gnu::always_inline]] inline ShortNumbers readShortNumbers(const char* p, const char* end,
                                                            PlayRecord& play) {
  // Runs of "-1," (bases and substitutes nobody takes) are the most frequent
  // items of all: three of them (no runner before or after the play), or two
  // (no substitute).
  static constexpr char kNobody[] = "-1,-1,-1,-1,-1,-1,";
  const char* q = p;
  int32_t count = 0;
  int32_t scoredCount = 0;
  const auto readAll = [&]() __attribute__((always_inline)) {
    // The first fields one digit each but the half inning; the pitch count
    // and the batter two digits; the fielder and the pitcher most often one.
    if (!shortFields<0>(q, end, play, count, std::make_index_sequence<2>())) return false;
    if (fourOneDigitItems(q, play)) {
      count += 4;
    } else if (!shortFields<2>(q, end, play, count, std::make_index_sequence<4>())) {
      return false;
    }
    if (twoTwoDigitItems(q, play.pitches, play.batter)) {
      count += 2;
    } else if (!shortFields<6>(q, end, play, count, std::make_index_sequence<2>())) {
      return false;
    }
    if (twoOneDigitItems(q, play.fielder, play.pitcher)) {
      count += 2;
    } else if (!shortFields<8>(q, end, play, count, std::make_index_sequence<2>())) {
      return false;
    }
    if (std::memcmp(q, kNobody, 9) == 0) {
      play.runnerBefore1 = play.runnerBefore2 = play.runnerBefore3 = kNone;
      q += 9;
      count += 3;
    } else if (!shortFields<10>(q, end, play, count, std::make_index_sequence<3>())) {
      return false;
    }
    if (std::memcmp(q, kNobody, 9) == 0) {
      play.runnerAfter1 = play.runnerAfter2 = play.runnerAfter3 = kNone;
      q += 9;
      count += 3;
    } else if (!shortFields<13>(q, end, play, count, std::make_index_sequence<3>())) {
      return false;
    }
    if (!shortFields<16>(q, end, play, count, std::make_index_sequence<2>())) return false;
    if (std::memcmp(q, kNobody, 6) == 0) {
      play.subBatter = play.subFielder = kNone;
      q += 6;
      count += 2;
    } else if (!shortFields<18>(q, end, play, count, std::make_index_sequence<2>())) {
      return false;
    }
    if (!shortItem(q, end, scoredCount)) return false;
    ++count;
    return true;
  };
  readAll();  // stops at the first item that takes no short road
  return {q, count, scoredCount};
}

class Reader {
 public:
  Reader(std::string_view bytes, GameRecord& game, Diagnostics* diagnostics,
         std::vector<PlayRecord>* spareRows, std::vector<int32_t>* playLines)
      : bytes_(bytes),
        game_(game),
        diagnostics_(diagnostics),
        spareRows_(spareRows),
        playLines_(playLines) {
    if (playLines_) playLines_->clear();
  }

  bool run() {
    const bool complete = walk();
    if (sawPlayCount_) {
      // The list was only ever extended; the last count says how many plays
      // there are, and the rows no line filled since it are new plays.
      std::vector<PlayRecord>& plays = game_.plays;
      const size_t count = static_cast<size_t>(playCount_);
      for (size_t i = static_cast<size_t>(playRow_); i < std::min(usedRows_, count); ++i)
        clearRow(plays[i]);
      plays.resize(count);
      if (playLines_) {
        // A play no line filled is told by its NPL line.
        playLines_->resize(count);
        for (size_t i = static_cast<size_t>(playRow_); i < count; ++i)
          (*playLines_)[i] = playCountLine_;
      }
    }
    return complete;
  }

 private:
  bool walk() {
    const char* p = bytes_.data();
    const char* const limit = p + bytes_.size();
    // The lines that start before `lines` end with an LF; what follows the
    // last LF, if anything, is a last line without one.
    const char* lines = p;
    for (const char* q = limit; q > p;) {
      if (*--q == '\n') {
        lines = q + 1;
        break;
      }
    }
    int32_t line = 0;
    while (p < lines) {
      line_ = ++line;
      // Play lines, most of any file, go straight to their reader, which
      // finds the line's end itself when it needs it (an LF follows, so the
      // reader's byte checks stop at the line's end).
      if (p[0] == 'P' && p[1] == 'L' && p[2] == 'Y') {
        // And the play lines right after it, without going round this loop.
        for (;;) {
          playEnd_ = nullptr;
          readPlay(p + 3, nullptr);
          playLineEnd(p + 3);
          p = playLineFeed_ + 1;
          if (!(p < lines && p[0] == 'P' && p[1] == 'L' && p[2] == 'Y')) break;
          line_ = ++line;
        }
        continue;
      }
      if (p[0] == 'M' && p[1] == 'E' && p[2] == 'M') {
        p = readMemberLines(p, lines, line);
        continue;
      }
      const char* const lf = findLineFeed(p, limit);
      const char* const stop = lf > p && lf[-1] == '\r' ? lf - 1 : lf;
      if (stop == p) {
        const size_t after = static_cast<size_t>(lf - bytes_.data()) + 1;
        const bool more = bytes_.find_first_not_of("\r\n", after) != std::string_view::npos;
        note(DiagnosticCode::EmptyLineStops, more);
        return false;
      }
      handle(p, stop);
      p = lf + 1;
    }
    if (p < limit) {
      ++line_;
      // The last line has no terminator: a copy of it gets one.
      const std::string lastLine(p, static_cast<size_t>(limit - p));
      lastLineCopy_ = true;
      handle(lastLine.data(), lastLine.data() + lastLine.size());
    }
    return true;
  }

  // The end of the play line that `p` is in, without its CR LF or LF: found
  // from `p` on the first time it is asked for. The line has an LF.
  const char* playLineEnd(const char* p) {
    if (!playEnd_) findPlayLineEnd(p);
    return playEnd_;
  }

  // Out of line: the play reader finds the end of most play lines itself,
  // and inlined, this search would keep its constant in a register across
  // the reading of every play line.
  [[gnu::noinline]] void findPlayLineEnd(const char* p) {
    const char* const lf = findLineFeed(p, bytes_.data() + bytes_.size());
    playLineFeed_ = lf;
    playEnd_ = lf[-1] == '\r' ? lf - 1 : lf;  // the line holds at least its keyword
  }

  void note(DiagnosticCode code, bool dropsContent = false) {
    if (diagnostics_) diagnostics_->add({line_, code, dropsContent, {}, 0});
  }
  // A note whose text names the line's keyword `what`, a literal.
  void note(DiagnosticCode code, const char* what) {
    if (diagnostics_) diagnostics_->add({line_, code, false, what, 0});
  }

  // Keywords are matched as prefixes. No keyword is a prefix of another, so
  // the first byte picks the few candidates; the play lines, most of any
  // file, are found at once.
  void handle(const char* line, const char* end) {
    const size_t size = static_cast<size_t>(end - line);
    switch (line[0]) {
      case 'P':
        if (size >= 3 && line[1] == 'L' && line[2] == 'Y') return readPlay(line + 3, end);
        break;
      case 'M':
        if (size >= 3 && line[1] == 'E' && line[2] == 'M') return readMember(line + 3, end);
        break;
      case 'G':
        if (startsWith(line, size, "GAME")) return readGame(line + 4, end);
        break;
      case 'g':
        if (startsWith(line, size, "gameset")) {
          game_.gameset = header(line + 7, end, "gameset");
          return;
        }
        break;
      case 't':
        if (startsWith(line, size, "tmf curBatter")) {
          game_.teamBef.curBatter = header(line + 13, end, "tmf curBatter");
          return;
        }
        if (startsWith(line, size, "tmf curPitcher")) {
          game_.teamBef.curPitcher = header(line + 14, end, "tmf curPitcher");
          return;
        }
        if (startsWith(line, size, "tml curBatter")) {
          game_.teamAft.curBatter = header(line + 13, end, "tml curBatter");
          return;
        }
        if (startsWith(line, size, "tml curPitcher")) {
          game_.teamAft.curPitcher = header(line + 14, end, "tml curPitcher");
          return;
        }
        break;
      case 'T':
        if (startsWith(line, size, "TNA BEF")) return readTeamName(game_.teamBef, line + 7, end);
        if (startsWith(line, size, "TNA AFT")) return readTeamName(game_.teamAft, line + 7, end);
        break;
      case 'N':
        if (startsWith(line, size, "NMM")) return readMemberCount(line + 3, end);
        if (startsWith(line, size, "NPL")) return readPlayCount(line + 3, end);
        break;
      case 'S':
        if (startsWith(line, size, "SCB"))
          return readScore(line + 3, end, 0, game_.befTotal, "SCB");
        if (startsWith(line, size, "SCA"))
          return readScore(line + 3, end, 1, game_.aftTotal, "SCA");
        break;
      default:
        break;
    }
    // The writer's own section and comment lines are unknown here by design.
    const std::string_view text(line, size);
    if (text != "Score" && text != "Member" && !isMemberComment(text))
      note(DiagnosticCode::UnknownKeyword);
  }

  static bool isMemberComment(std::string_view line) { return line == kMemberCommentLine.view(); }

  int32_t header(const char* rest, const char* end, const char* what) {
    // The writer's form, one space and one or two digits, first. A byte is
    // read only after one before `end`, and the byte at `end` may be read.
    if (rest[0] == ' ') {
      const uint32_t first = digitOf(rest[1]);
      if (first <= 9) {
        if (rest + 2 == end) return static_cast<int32_t>(first);
        const uint32_t second = digitOf(rest[2]);
        if (second <= 9 && rest + 3 == end) return static_cast<int32_t>(first * 10 + second);
      }
    }
    const Number n = headerNumber(rest, end);
    if (n.clipped) note(DiagnosticCode::NumberClipped, what);
    return n.value;
  }

  // "GAME": drop the last three characters (the writer's milliseconds), then
  // read the number after the keyword and one separator.
  void readGame(const char* rest, const char* end) {
    const std::ptrdiff_t lineLength = end - rest + 4;
    if (lineLength < 3 + 5) {
      game_.gameTime = 0;
      return;
    }
    const Number n = itemNumber(rest + 1, end - 3);
    if (n.clipped) note(DiagnosticCode::GameTimeClipped);
    game_.gameTime = n.value;
  }

  void readTeamName(TeamRecord& team, const char* rest, const char* end) {
    while (rest < end && *rest == ' ') ++rest;
    std::string_view name(rest, static_cast<size_t>(end - rest));
    if (name.size() > kMaxTeamNameBytes) {
      name = clipText(name, kMaxTeamNameBytes);
      note(DiagnosticCode::TeamNameClipped);
    }
    if (team.name.empty())
      team.name.append(name);  // cheaper than assigning, and the same then
    else
      team.name.assign(name);
    team.hasName = true;  // an empty name too
    team_ = &team;
    memberRow_ = 0;
  }

  void readMemberCount(const char* rest, const char* end) {
    if (!team_) {
      note(DiagnosticCode::MemberCountBeforeTeam);
      return;
    }
    const int32_t count = header(rest, end, "NMM");
    team_->memberCount = std::clamp(count, 0, kMaxMembers);
    if (count != team_->memberCount) note(DiagnosticCode::MemberCountClipped);
  }

  // The member line at `p` and every one right after it before `lines`
  // (the lines that have an LF), counted in `line`; gives where the first
  // other line begins. The writer's form is read where it stands, without
  // looking for the line's end first, the team and the row kept at hand
  // from line to line; anything else goes to readMember().
  const char* readMemberLines(const char* p, const char* lines, int32_t& line) {
    const char* const limit = bytes_.data() + bytes_.size();
    TeamRecord* const team = team_;
    int32_t row = memberRow_;
    for (;;) {
      const char* const rest = p + 3;
      const char* lf = nullptr;
      if (team && row < kMaxMembers && *rest != '\n')  // more than the keyword
        lf = readWritersMember(rest + 1, team->members.data()[row], limit);
      if (lf) {
        ++row;
      } else {
        line_ = line;
        memberRow_ = row;
        lf = findLineFeed(rest, limit);
        readMember(rest, lf[-1] == '\r' ? lf - 1 : lf);  // the line holds at least its keyword
        row = memberRow_;
      }
      p = lf + 1;
      if (!(p < lines && p[0] == 'M' && p[1] == 'E' && p[2] == 'M')) break;
      ++line;
    }
    line_ = line;
    memberRow_ = row;
    return p;
  }

  void readMember(const char* rest, const char* end) {
    if (!team_) {
      note(DiagnosticCode::MemberBeforeTeam);
      return;
    }
    const int32_t row = memberRow_;
    if (memberRow_ < std::numeric_limits<int32_t>::max()) ++memberRow_;
    if (row >= kMaxMembers) {
      note(DiagnosticCode::TooManyMembers);
      return;
    }
    readItemNumbers<false, true>(rest < end ? rest + 1 : rest, end, items_);
    if (items_.truncated) note(DiagnosticCode::TooManyItems, "MEM");
    const int32_t count = items_.count;
    // A member without appearances needs only number, name, 0 and pitches.
    const int32_t n = count >= 3 ? items_.value[2] : 0;
    if (count < 4 || (n != 0 && count < 7)) {
      note(DiagnosticCode::MemberTooFewItems);
      return;
    }
    bool clipped = items_.clippedAt(2);
    MemberRecord& member = team_->members[static_cast<size_t>(row)];
    if (items_.firstEmpty) {
      member.number = kNone;
    } else {
      member.number = items_.value[0];
      clipped |= items_.clippedAt(0);
    }
    if (items_.text.empty())
      member.name = "xxx";
    else if (member.name.empty())
      member.name.append(items_.text);  // cheaper than assigning, and the same then
    else
      member.name.assign(items_.text);

    int32_t entries = std::clamp(n, 0, kMaxAppearances);
    if (n < 0) note(DiagnosticCode::NegativeAppearanceCount);
    if (n > kMaxAppearances) note(DiagnosticCode::TooManyAppearances);
    const int64_t needed = 4 + 3 * int64_t{std::max(n, 0)};
    int32_t pitchItem = static_cast<int32_t>(needed - 1);
    if (count < needed) {
      // A short line: keep the whole entries that fit before the last item,
      // which the writer always makes the pitch count.
      entries = std::min(entries, (count - 4) / 3);
      pitchItem = count - 1;
      note(DiagnosticCode::MemberLineShort);
    }
    for (int32_t j = 0; j < entries; ++j) {
      Appearance& entry = member.appearances[static_cast<size_t>(j)];
      const int32_t first = 3 + 3 * j;
      entry.start = items_.value[first];
      entry.position = items_.value[first + 1];
      entry.order = items_.value[first + 2];
    }
    // Only the items the member took count.
    if (items_.anyClipped)
      for (int32_t k = 3; k < 3 + 3 * entries; ++k) clipped |= items_.clippedAt(k);
    member.appearanceCount = entries;
    member.pitchCount = items_.value[pitchItem];
    clipped |= items_.clippedAt(pitchItem);
    if (clipped) note(DiagnosticCode::ItemClipped, "MEM");
  }

  // The longest name copied in one fixed-size piece: what a std::string
  // holds without the heap.
  static constexpr size_t kShortName = 15;

  // A member line in the writer's form, read where it stands from `p`
  // (after the keyword's separator) in a line that has an LF: the number, a
  // name that is not empty, the appearance count n (0 to 10), n entries of
  // three numbers and the pitch count that ends the line; each number an
  // optional '-' and one to nine digits, each item but the last ending at a
  // comma. Reads that into `member` and gives the line's LF; gives null for
  // anything else, having changed nothing, so that the tokenizer reads the
  // line. `limit` is the end of the bytes.
  static const char* readWritersMember(const char* p, MemberRecord& member, const char* limit) {
    int32_t number = 0;
    if (!(p = writersNumber(p, number))) return nullptr;
    const char* const name = p;
    const char* const comma = findCommaOrLineFeed(p, limit);
    if (*comma != ',' || comma == name) return nullptr;
    // The comma ends the name unless a lead byte takes it along: the bytes
    // that may be lead bytes just before it pair up from the last one that
    // cannot be (a character ends there), so an odd run of them would.
    const char* q = comma;
    while (q > name && isCp932LeadByte(static_cast<unsigned char>(q[-1]))) --q;
    if ((comma - q) % 2 != 0) return nullptr;
    p = comma + 1;

    int32_t entries = 0;
    if (!(p = writersNumber(p, entries)) || entries < 0 || entries > kMaxAppearances)
      return nullptr;
    int32_t values[3 * kMaxAppearances];  // start, position and order of each entry
    for (int32_t* value = values; value < values + 3 * entries; value += 3) {
      if (!(p = writersNumber(p, value[0]))) return nullptr;
      // Most entries after the first put the member on the bench, out of the order.
      if (limit - p >= 6 && std::memcmp(p, "-1,-1,", 6) == 0) {
        value[1] = value[2] = kNone;
        p += 6;
        continue;
      }
      if (!(p = writersNumber(p, value[1])) || !(p = writersNumber(p, value[2]))) return nullptr;
    }
    int32_t pitchCount = 0;
    const char* const lineFeed = writersLastNumber(p, pitchCount);
    if (!lineFeed) return nullptr;

    member.number = number;
    const size_t nameSize = static_cast<size_t>(comma - name);
    if (member.name.empty() && nameSize <= kShortName &&
        limit - name >= static_cast<std::ptrdiff_t>(kShortName)) {
      // A fixed-size copy of the bytes there and a cut cost no call to the
      // C library.
      member.name.append(name, kShortName);
      member.name.erase(nameSize);
    } else if (member.name.empty()) {
      member.name.append(name, nameSize);  // cheaper than assigning, and the same then
    } else {
      member.name.assign(name, nameSize);
    }
    for (int32_t j = 0; j < entries; ++j) {
      Appearance& entry = member.appearances[static_cast<size_t>(j)];
      entry.start = values[3 * j];
      entry.position = values[3 * j + 1];
      entry.order = values[3 * j + 2];
    }
    member.appearanceCount = entries;
    member.pitchCount = pitchCount;
    return lineFeed;
  }

  void readScore(const char* rest, const char* end, int32_t parity, int32_t& total,
                 const char* what) {
    if (!readWritersItems(rest, end, items_)) readItemNumbers<true, false>(rest, end, items_);
    if (items_.truncated) note(DiagnosticCode::TooManyItems, what);
    const int32_t count = items_.count;
    if (count == 0) {
      note(DiagnosticCode::ScoreWithoutItems, what);
      return;
    }
    const int32_t innings = count - 1;
    const int32_t kept = std::min(innings, kHalfInningSlots / 2);
    if (innings > kept) note(DiagnosticCode::TooManyInnings, what);
    bool clipped = false;
    for (int32_t k = 0; k < kept; ++k) {
      game_.halfRuns[static_cast<size_t>(2 * k + parity)] = items_.value[k];
      clipped |= items_.clippedAt(k);
    }
    total = items_.value[innings];
    clipped |= items_.clippedAt(innings);
    if (clipped) note(DiagnosticCode::ItemClipped, what);
  }

  void readPlayCount(const char* rest, const char* end) {
    int32_t count = header(rest, end, "NPL");
    if (count < 0) {
      note(DiagnosticCode::NegativePlayCount);
      count = 0;
    }
    // The play lines after this one: each takes at least "PLY" and the line
    // feed before it (this line's own for the first), so the bytes left
    // hold at most a quarter as many.
    const int64_t after = lastLineCopy_ ? 0 : bytes_.data() + bytes_.size() - end;
    const int64_t bound =
        std::min<int64_t>(kMaxPlays, std::max<int64_t>(kMinPlayBound, after / kShortestPlayLine));
    if (count > bound) {
      if (diagnostics_)
        diagnostics_->add({line_, DiagnosticCode::PlayCountClipped, false, "NPL", bound});
      count = static_cast<int32_t>(bound);
    }
    // Every count replaces the plays, yet reading stays linear whatever the
    // counts say: a row is cleared when a line fills it (or when run() finds
    // it unfilled), and the list only grows, to the largest count; run()
    // cuts it to the last one. The first count takes the spare rows, if any.
    std::vector<PlayRecord>& plays = game_.plays;
    if (plays.empty() && spareRows_ && !spareRows_->empty()) {
      plays.swap(*spareRows_);
      usedRows_ = plays.size();
    }
    usedRows_ = std::max(usedRows_, static_cast<size_t>(playRow_));
    if (static_cast<size_t>(count) > plays.size()) plays.resize(static_cast<size_t>(count));
    playCount_ = count;
    playRow_ = 0;
    sawPlayCount_ = true;
    playCountLine_ = line_;
    if (playLines_ && playLines_->size() < plays.size()) playLines_->resize(plays.size());
  }

  // Reads a play line from after its keyword to `end`, or, when `end` is
  // null, to the end playLineEnd() finds.
  void readPlay(const char* rest, const char* end) {
    if (playRow_ >= playCount_) {  // so too before any NPL line, when both are 0
      if (!sawPlayCount_)
        note(DiagnosticCode::PlayBeforeCount);
      else
        note(DiagnosticCode::PlayBeyondCount, true);
      return;
    }
    // A row is filled once after its NPL line. One that held a play before
    // gets an empty list and empty texts, and the fields that the line does
    // not fill their values of a new play.
    const size_t row = static_cast<size_t>(playRow_++);
    if (playLines_) (*playLines_)[row] = line_;
    PlayRecord& play = game_.plays[row];
    const bool used = row < usedRows_;
    if (used) {
      play.scored.clear();
      play.pitchSequence.clear();
      play.fieldingText.clear();
    }

    // The twenty fields and the scored count, read straight into the play;
    // a short line leaves the fields after its last item at their defaults.
    const char* p = rest;
    while (*p == ' ') ++p;  // the keyword's separator; the byte at the end is no space
    // A line read where it stands (not a copy of the last one) may be looked
    // at four bytes at a time: in place when far enough from the end of the
    // bytes, else in a copy.
    const char* const bytesEnd = bytes_.data() + bytes_.size();
    if (end) return readPlayNumbers(play, p, end, 0, used);
    if (bytesEnd - p < kShortRoom) return readPlayNearEnd(play, p, used);
    const ShortNumbers numbers = readShortNumbers(p, bytesEnd, play);
    if (numbers.count < kPlayNumbers)
      return readPlayNumbers(play, numbers.next, nullptr, numbers.count, used);
    if (!readWritersTail(numbers.next, bytesEnd, play, numbers.scoredCount)) {
      keepFielderDigits(play);
      readPlayRest(play, numbers.next, nullptr, numbers.scoredCount, false);
    }
  }

  // readPlay() for a line with an LF that starts at `p`, too near the end
  // of the bytes for the short roads: they read a copy of the bytes left
  // (the last line of most files), with room after it, and when the line
  // leaves them, the tokenizer reads it where it stands from its first
  // item on, which gives the items the short roads read the same values.
  [[gnu::noinline]] void readPlayNearEnd(PlayRecord& play, const char* p, bool used) {
    char copy[kShortRoom + ShortText::kInlineBytes] = {};
    const size_t size = static_cast<size_t>(bytes_.data() + bytes_.size() - p);  // < kShortRoom
    std::memcpy(copy, p, size);
    const char* const copyEnd = copy + sizeof copy;
    const ShortNumbers numbers = readShortNumbers(copy, copyEnd, play);
    if (numbers.count == kPlayNumbers &&
        readWritersTail(numbers.next, copyEnd, play, numbers.scoredCount)) {
      playEnd_ = p + (playEnd_ - copy);
      playLineFeed_ = p + (playLineFeed_ - copy);
      return;
    }
    readPlayNumbers(play, p, nullptr, 0, used);
  }

  // The hundreds are not kept; the sign is.
  static void keepFielderDigits(PlayRecord& play) {
    if (play.fielder > 99 || play.fielder < -99) play.fielder %= 100;
  }

  // The rest of readPlay() from the leading item `count` at `p` on, by the
  // item number rule; `used` tells whether the row held a play before.
  [[gnu::noinline]] void readPlayNumbers(PlayRecord& play, const char* p, const char* end,
                                         int32_t count, bool used) {
    bool clipped = false;
    int32_t scoredCount = 0;
    for (; count < kPlayNumbers; ++count) {
      int32_t& field = count < 20 ? play.*kFields[count] : scoredCount;
      if (plainItem(p, field)) continue;
      if (!end) end = playLineEnd(p);
      p = nextNumberItem<true>(p, end, field, clipped);
      if (!p) break;
    }
    if (count < 20 && used) clearFields(play, count);
    keepFielderDigits(play);
    if (count < 20) note(DiagnosticCode::PlayTooFewItems);
    if (count <= 20) {
      if (clipped) note(DiagnosticCode::ItemClipped, "PLY");
      return;
    }
    if (!end && !clipped && readWritersTail(p, bytes_.data() + bytes_.size(), play, scoredCount))
      return;
    readPlayRest(play, p, end, scoredCount, clipped);
  }

  // The rest of a play line from after its scored count at `p` to `end` (or
  // to the end playLineEnd() finds), by the tokenizer; `clipped` tells
  // whether a number before was clipped.
  [[gnu::noinline]] void readPlayRest(PlayRecord& play, const char* p, const char* end,
                                      int32_t scoredCount, bool clipped) {
    // The scored list, then the texts. A count the line cannot back leaves
    // the list at "none", and the texts are read from item 21 on.
    if (!end) end = playLineEnd(p);
    Items<true> items(p, end, kMaxItems - kPlayNumbers);
    const Items<true> afterCount = items;
    bool shortList = false;
    if (scoredCount > 0) {
      const int32_t most = afterCount.left();
      int32_t runners[kMaxItems];
      int32_t got = 0;
      bool runnersClipped = false;
      if (scoredCount <= most)
        while (got < scoredCount && items.number(runners[got], runnersClipped)) ++got;
      if (got == scoredCount) {
        play.scored.assign(runners, runners + got);
        clipped |= runnersClipped;
      } else {
        shortList = true;
        play.scored.assign(static_cast<size_t>(std::min(scoredCount, kMaxItems)), kNone);
        items = afterCount;
      }
    }
    readPlayTexts(play, items, clipped);
    if (items.truncated()) note(DiagnosticCode::TooManyItems, "PLY");
    if (scoredCount < 0) note(DiagnosticCode::NegativeScoredCount);
    if (shortList) note(DiagnosticCode::ScoredListShort);
    if (clipped) note(DiagnosticCode::ItemClipped, "PLY");
  }

  // The rest of a play line after its scored count, when it is in the
  // writer's form: the scored runners and the length of the pitch sequence,
  // each a number ending at a comma, the sequence when its length is above 0
  // ending at a comma, then the length of the fielding text ending the line,
  // or followed by a comma and the text (above 0) that ends it. The texts
  // hold no byte up to the space and none from 0x80 up. Reads that into
  // `play` (the fielder's hundreds dropped when no text names him), finds
  // the line's end and gives true; gives false for anything else, having
  // changed nothing, so that the tokenizer reads the line. The play's list
  // and texts must be empty; `limit` is the end of the bytes, which no load
  // passes.
  [[gnu::always_inline]] bool readWritersTail(const char* p, const char* limit, PlayRecord& play,
                                              int32_t scoredCount) {
    if (scoredCount == 0) return readWritersTexts(p, limit, play);
    return readWritersRunners(p, limit, play, scoredCount);
  }

  // readWritersTail() for a play that scored runners (or a count out of
  // range), away from the road of most plays.
  [[gnu::noinline]] bool readWritersRunners(const char* p, const char* limit, PlayRecord& play,
                                            int32_t scoredCount) {
    // So many runners and the four items after them stay within the item limit.
    constexpr int32_t kMostRunners = kMaxItems - kPlayNumbers - 4;
    if (scoredCount < 0 || scoredCount > kMostRunners) return false;
    // The runners go straight into the list, empty before and again when
    // the line leaves the form.
    std::vector<int32_t>& scored = play.scored;
    if (scored.capacity() < static_cast<size_t>(scoredCount))
      scored.reserve(static_cast<size_t>(scoredCount));
    for (int32_t k = 0; k < scoredCount; ++k) {
      int32_t runner = 0;
      if (!(p = writersNumber(p, runner))) break;
      scored.push_back(runner);
    }
    if (p && readWritersTexts(p, limit, play)) return true;
    scored.clear();
    return false;
  }

  // The part of readWritersTail() from the pitch sequence's length at `p` on.
  [[gnu::always_inline]] bool readWritersTexts(const char* p, const char* limit, PlayRecord& play) {
    int32_t length = 0;
    if (!(p = writersNumber(p, length))) return false;
    const WritersTextEnds ends(p, limit);
    // Each text is copied once its end is found, which spares keeping its
    // bounds; the texts were empty, and are again when the line turns out
    // not to be in the writer's form.
    if (length > 0) {
      const char* const sequence = p;
      p = ends.from(p);
      if (*p != ',' || p == sequence) return false;
      copyText(play.pitchSequence, sequence, p, limit);
      ++p;
    }

    // The fielding text's length, then the line's end or the text. The
    // length is nearly always one digit.
    bool negative = false;
    const char* q = p + 1;
    uint32_t magnitude = digitOf(*p);
    if (magnitude > 9 || digitOf(*q) <= 9) {
      negative = *p == '-';
      q = p + negative;
      magnitude = 0;
      for (uint32_t digit; (digit = digitOf(*q)) <= 9; ++q) magnitude = magnitude * 10 + digit;
      if (q == p + negative || q - (p + negative) > 9) return emptyTexts(play);
    }
    const char* text = q;
    const char* textEnd = q;
    if (*q == ',') {
      // Items after a length that gives no text, or an empty text, leave the form.
      if (negative || magnitude == 0) return emptyTexts(play);
      text = q + 1;
      textEnd = ends.from(text);
      if (textEnd == text) return emptyTexts(play);
    }
    const char* lineFeed = textEnd;
    if (*lineFeed == '\r') ++lineFeed;
    if (*lineFeed != '\n') return emptyTexts(play);

    if (textEnd != text) {
      copyText(play.fieldingText, text, textEnd, limit);
      setFielderFromText(play, {text, static_cast<size_t>(textEnd - text)});
    } else {
      keepFielderDigits(play);  // a text names the fielder itself
    }
    playEnd_ = textEnd;
    playLineFeed_ = lineFeed;
    return true;
  }

  // Copies the text [from, to) into `text`, a whole ShortText at a time
  // where the bytes up to `limit` go on so far.
  [[gnu::always_inline]] static void copyText(ShortText& text, const char* from, const char* to,
                                              const char* limit) {
    const size_t size = static_cast<size_t>(to - from);
    if (limit - from >= static_cast<std::ptrdiff_t>(ShortText::kInlineBytes))
      text.assignFromRoom(from, size);
    else
      text.assign({from, size});
  }

  // Gives false for readWritersTexts(), having emptied the pitch sequence
  // again, the one text it may copy before the line leaves the form.
  static bool emptyTexts(PlayRecord& play) {
    play.pitchSequence.clear();
    return false;
  }

  // The pitch sequence and the fielding text, each after its length item; a
  // text is present only when its length is above 0.
  static void readPlayTexts(PlayRecord& play, Items<true>& items, bool& clipped) {
    int32_t length = 0;
    std::string_view text;
    if (!items.number(length, clipped)) return;
    if (length > 0) {
      if (!items.text(text)) return;
      play.pitchSequence.assign(text);
    }
    if (!items.number(length, clipped)) return;
    if (length > 0 && items.text(text)) {
      play.fieldingText.assign(text);
      setFielderFromText(play, text);
    }
  }

  // The fielder concerned is the digit before the first '*', or else the
  // first digit of the text. A '*' in first place marks nobody, so the first
  // byte's value stands then; an empty text reads as its terminating NUL.
  static void setFielderFromText(PlayRecord& play, std::string_view text) {
    play.fielder = (text.empty() ? 0 : static_cast<unsigned char>(text[0])) - '0';
    if (text.empty() || text[0] == '*') return;
    for (size_t i = 1; i < text.size(); ++i) {  // none for the one-byte texts of most plays
      if (text[i] == '*') {
        play.fielder = static_cast<unsigned char>(text[i - 1]) - '0';
        break;
      }
    }
  }

  std::string_view bytes_;
  GameRecord& game_;
  Diagnostics* diagnostics_;
  int32_t line_ = 0;
  TeamRecord* team_ = nullptr;
  int32_t memberRow_ = 0;
  int32_t playRow_ = 0;
  int32_t playCount_ = 0;               // the last NPL count; the list may be longer while reading
  std::vector<PlayRecord>* spareRows_;  // may be null
  std::vector<int32_t>* playLines_;     // may be null
  int32_t playCountLine_ = 0;           // the line of the last NPL
  // Leading rows that may differ from a new play's value: rows that held a
  // play before (a record handed in with plays counts them all).
  size_t usedRows_ = game_.plays.size();
  bool sawPlayCount_ = false;
  bool lastLineCopy_ = false;  // the line handled is a copy of the last, without a line feed
  ItemNumbers items_;
  const char* playEnd_ = nullptr;  // of the play line being read, once found
  const char* playLineFeed_ = nullptr;
};

}  // namespace

bool parse(std::string_view bytes, GameRecord& game, Diagnostics* diagnostics,
           std::vector<PlayRecord>* spareRows, std::vector<int32_t>* playLines) {
  return Reader(bytes, game, diagnostics, spareRows, playLines).run();
}

Status load(const std::string& path, GameRecord& game, Diagnostics* diagnostics,
            ReaderMemory* memory) {
  FileBytes own;
  FileBytes& bytes = memory ? memory->bytes : own;
  Status status = readFile(path, bytes);
  if (!status.ok()) return status;
  parse(bytes.view(), game, diagnostics, memory ? &memory->rows : nullptr);
  return Status::Ok();
}

}  // namespace nubara
