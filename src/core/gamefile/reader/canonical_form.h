#pragma once

// Recognisers of the canonical form: the exact bytes the game file writer
// gives, which nearly every file holds. Each looks at a line where it stands
// and gives its values, or says that the line is not in that form; none
// writes the record or a diagnostic. The reader feeds what they give to the
// same rule as the tokenizers' items, and hands any line they refuse to the
// tokenizers, so both paths give the same record and the same diagnostics.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>

#include "gamefile/reader/scan.h"
#include "gamefile/reader/tokenizer.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace nubara::reader {

// The numbered items of a play line before its scored list: the twenty
// fields and the scored count.
inline constexpr int32_t kPlayNumbers = 21;

// Where the twenty fields of a play line (its numbered items before the
// scored count) are read to, by item: items 0 to 17 in a run from `first`,
// 18 and 19 in a run from `last`. The reader points the runs at a play's own
// fields, which lie in item order but for the scored list between them, so
// that what a recogniser gives needs no copying.
struct PlayNumberSlots {
  int32_t* first;
  int32_t* last;

  template <size_t kItem>
  [[gnu::always_inline]] int32_t& at() const {
    static_assert(kItem < 20);
    if constexpr (kItem < 18)
      return first[kItem];
    else
      return last[kItem - 18];
  }
  int32_t& operator[](int32_t item) const { return item < 18 ? first[item] : last[item - 18]; }
};

// Bytes that must follow the first item for recogniseLeadingNumbers(): five
// for each item of one to four digits and the four a look takes (the eight
// some looks take lie within them); and before a longer item, eleven for it
// and for each that may follow.
inline constexpr std::ptrdiff_t kLeadingBytes = 5 * kPlayNumbers + 4;
inline constexpr std::ptrdiff_t kLongItemBytes = 11 * kPlayNumbers + 4;

// A header line's number in the canonical form: after the keyword at
// `rest`, one space and one or two digits ending at `end`. Reads a byte
// only after one before `end`; the byte at `end` may be read.
inline bool canonicalHeaderNumber(const char* rest, const char* end, int32_t& value) {
  if (rest[0] != ' ') return false;
  const uint32_t first = digitOf(rest[1]);
  if (first > 9) return false;
  if (rest + 2 == end) {
    value = static_cast<int32_t>(first);
    return true;
  }
  const uint32_t second = digitOf(rest[2]);
  if (second > 9 || rest + 3 != end) return false;
  value = static_cast<int32_t>(first * 10 + second);
  return true;
}

// What the numbered item `field` of a play line most often holds in a game:
// a batter's uniform number and the pitch count two digits, a base or a
// substitute nobody, the result a code of up to four digits, the rest one
// digit.
constexpr Likely likelyItem(size_t field) {
  if (field == 6 || field == 7) return Likely::kTwoDigits;
  if (field == 16) return Likely::kResult;
  if ((field >= 10 && field <= 15) || field == 18 || field == 19) return Likely::kNobody;
  return Likely::kOneDigit;
}

// One leading item of a play line in the canonical form, or false: an
// optional '-', one to nine digits and a comma, the most frequent looked at
// first. `end` is the end of the bytes.
template <Likely kLikely = Likely::kOneDigit>
[[gnu::always_inline]] inline bool canonicalItem(const char*& p, const char* end, int32_t& value) {
  if (frequentItem<kLikely>(p, value) || plainItem(p, value)) return true;
  if (end - p < kLongItemBytes) return false;
  const char* const next = canonicalNumber(p, value);
  if (!next) return false;
  p = next;
  return true;
}

// The items kFirst, kFirst + 1... into `values`, counted in `count`, up to
// the first that is not in the canonical form.
template <size_t kFirst, size_t... kIndexes>
[[gnu::always_inline]] inline bool canonicalItems(const char*& p, const char* end,
                                                  const PlayNumberSlots& values, int32_t& count,
                                                  std::index_sequence<kIndexes...>) {
  return ((canonicalItem<likelyItem(kFirst + kIndexes)>(p, end,
                                                        values.template at<kFirst + kIndexes>()) &&
           (++count, true)) &&
          ...);
}

// Runs of the most frequent items checked and read at once, as
// twoDigitItem() checks one: each gives false and changes nothing unless
// the bytes at `p` are the whole run, else reads the values and moves `p`
// past the run's last comma. Each reads eight bytes from `p` on.

// Four items of one digit: "d,d,d,d,", into values[0] to values[3].
[[gnu::always_inline]] inline bool fourOneDigitItems(const char*& p, int32_t* values) {
  uint64_t bytes;
  std::memcpy(&bytes, p, sizeof bytes);
  const uint64_t four = bytes - 0x2C302C302C302C30;
  if (((four | (four + 0x0076007600760076)) & 0xFF80FF80FF80FF80) != 0) return false;
#if defined(__SSE2__)
  // The digits' 16-bit lanes widened to 32 bits are the four values.
  const __m128i widened =
      _mm_unpacklo_epi16(_mm_cvtsi64_si128(static_cast<long long>(four)), _mm_setzero_si128());
  std::memcpy(values, &widened, sizeof widened);
#else
  values[0] = static_cast<int32_t>(four & 0xFF);
  values[1] = static_cast<int32_t>((four >> 16) & 0xFF);
  values[2] = static_cast<int32_t>((four >> 32) & 0xFF);
  values[3] = static_cast<int32_t>(four >> 48);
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

// What recogniseLeadingNumbers() read: how many items, where the first item
// it did not read begins, and the scored count when it read all of them. The
// count goes back in a register, where a slot would keep it in memory.
struct LeadingNumbers {
  const char* next;
  int32_t count;
  int32_t scoredCount;
};

// Reads the leading numbered items of a play line at `p` (the twenty fields
// into their slots in `values`, then the scored count) for as long as each
// is in the canonical form. At least kLeadingBytes bytes must follow `p`
// before `end`, the end of the bytes. Built into the reader's play rule,
// lambda and all: the call cost more than the registers it spared.
[[gnu::always_inline]] inline LeadingNumbers recogniseLeadingNumbers(
    const char* p, const char* end, const PlayNumberSlots& values) {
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
    if (!canonicalItems<0>(q, end, values, count, std::make_index_sequence<2>())) return false;
    if (fourOneDigitItems(q, values.first + 2)) {
      count += 4;
    } else if (!canonicalItems<2>(q, end, values, count, std::make_index_sequence<4>())) {
      return false;
    }
    if (twoTwoDigitItems(q, values.first[6], values.first[7])) {
      count += 2;
    } else if (!canonicalItems<6>(q, end, values, count, std::make_index_sequence<2>())) {
      return false;
    }
    if (twoOneDigitItems(q, values.first[8], values.first[9])) {
      count += 2;
    } else if (!canonicalItems<8>(q, end, values, count, std::make_index_sequence<2>())) {
      return false;
    }
    if (std::memcmp(q, kNobody, 9) == 0) {
      values.first[10] = values.first[11] = values.first[12] = kNone;
      q += 9;
      count += 3;
    } else if (!canonicalItems<10>(q, end, values, count, std::make_index_sequence<3>())) {
      return false;
    }
    if (std::memcmp(q, kNobody, 9) == 0) {
      values.first[13] = values.first[14] = values.first[15] = kNone;
      q += 9;
      count += 3;
    } else if (!canonicalItems<13>(q, end, values, count, std::make_index_sequence<3>())) {
      return false;
    }
    if (!canonicalItems<16>(q, end, values, count, std::make_index_sequence<2>())) return false;
    if (std::memcmp(q, kNobody, 6) == 0) {
      values.last[0] = values.last[1] = kNone;
      q += 6;
      count += 2;
    } else if (!canonicalItems<18>(q, end, values, count, std::make_index_sequence<2>())) {
      return false;
    }
    if (!canonicalItem(q, end, scoredCount)) return false;
    ++count;
    return true;
  };
  readAll();  // stops at the first item that is not in the canonical form
  return {q, count, scoredCount};
}

// The most scored runners the canonical form of a play line holds: so many
// and the four items after them stay within the item limit.
inline constexpr int32_t kMostCanonicalRunners = kMaxItems - kPlayNumbers - 4;

// The scored runners of a play line in the canonical form at `p`: `count`
// numbers (0 to kMostCanonicalRunners), each ending at a comma, read into
// `runners`. Gives the position after the last, or null.
inline const char* recogniseCanonicalRunners(const char* p, int32_t count, int32_t* runners) {
  if (count < 0 || count > kMostCanonicalRunners) return nullptr;
  for (int32_t k = 0; k < count && p; ++k) p = canonicalNumber(p, runners[k]);
  return p;
}

// The bytes that recogniseCanonicalTexts() tells whether they follow the
// pitch sequence's start: what one copy of a short text reads.
inline constexpr std::ptrdiff_t kSequenceRoomBytes = 16;

// The texts of a play line, as recogniseCanonicalTexts() finds them.
struct CanonicalTexts {
  std::string_view pitchSequence;  // empty when its length is 0 or less
  std::string_view fieldingText;   // empty when the line has none
  const char* end;                 // the line's end, before its CR LF or LF
  const char* lineFeed;
  // Whether kSequenceRoomBytes bytes from the sequence's start lie before
  // the limit (false when there is no sequence).
  bool sequenceRoom;
};

// The part of a play line after its scored list in the canonical form at
// `p`: the length of the pitch sequence ending at a comma, the sequence when
// its length is above 0 ending at a comma, then the length of the fielding
// text ending the line, or followed by a comma and the text (above 0) that
// ends it. The texts hold no byte up to the space and none from 0x80 up.
// Gives true and the texts; false for anything else. `limit` is the end of
// the bytes, which no load passes.
[[gnu::always_inline]] inline bool recogniseCanonicalTexts(const char* p, const char* limit,
                                                           CanonicalTexts& out) {
  int32_t length = 0;
  if (!(p = canonicalNumber(p, length))) return false;
  const CanonicalTextEnds ends(p, limit);
  const char* sequence = p;
  if (length > 0) {
    p = ends.from(p);
    if (*p != ',' || p == sequence) return false;
    out.pitchSequence = std::string_view(sequence, static_cast<size_t>(p - sequence));
    out.sequenceRoom = limit - sequence >= kSequenceRoomBytes;
    ++p;
  } else {
    out.pitchSequence = std::string_view();
    out.sequenceRoom = false;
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
    if (q == p + negative || q - (p + negative) > 9) return false;
  }
  const char* text = q;
  const char* textEnd = q;
  if (*q == ',') {
    // Items after a length that gives no text, or an empty text, leave the form.
    if (negative || magnitude == 0) return false;
    text = q + 1;
    textEnd = ends.from(text);
    if (textEnd == text) return false;
  }
  const char* lineFeed = textEnd;
  if (*lineFeed == '\r') ++lineFeed;
  if (*lineFeed != '\n') return false;
  out.fieldingText = std::string_view(text, static_cast<size_t>(textEnd - text));
  out.end = textEnd;
  out.lineFeed = lineFeed;
  return true;
}

// A score line's items in the canonical form from `p`, after the keyword:
// one space, then items of one to nine digits or none, each ending at a
// comma but the last, which ends the line at `end`. Reads them into `out`
// as readItemNumbers<true, false>() would and gives true; gives false for
// anything else.
bool recogniseCanonicalScore(const char* p, const char* end, ItemNumbers& out);

// The leading items of a member line in the canonical form, as
// recogniseCanonicalMember() finds them; they come back in registers.
struct CanonicalMember {
  const char* lineFeed;  // null when the line is not in the canonical form
  int32_t number;
  int32_t appearanceCount;  // n, 0 to kMaxAppearances
  std::string_view name;
};

// A member line in the canonical form from `p` (after the keyword's
// separator) in a line that has an LF: the number, a name that is not
// empty, the appearance count n (0 to 10), n entries of three numbers and
// the pitch count that ends the line; each number an optional '-' and one
// to nine digits, each item but the last ending at a comma. Gives the line's
// LF, the number, the name and n, and reads the items after them (the
// entries and the pitch count) into `out.value` from item 3 on, as
// readItemNumbers<false, true>() would; gives a null LF for anything else,
// `out` then holding nothing of use. The rest of `out` is left as it was,
// since such a line has no clipped, surplus or empty item. `limit` is the
// end of the bytes.
[[gnu::always_inline]] inline CanonicalMember recogniseCanonicalMember(const char* p,
                                                                       const char* limit,
                                                                       ItemNumbers& out) {
  constexpr CanonicalMember kRefused{nullptr, 0, 0, {}};
  // Each value is read into a local first: stores into `out.value` could
  // be the count the loop below runs to, for all the compiler knows.
  int32_t number = 0;
  if (!(p = canonicalNumber(p, number))) return kRefused;
  const char* const name = p;
  const char* const comma = findCommaOrLineFeed(p, limit);
  if (*comma != ',' || comma == name) return kRefused;
  // The comma ends the name unless a lead byte takes it along: the bytes
  // that may be lead bytes just before it pair up from the last one that
  // cannot be (a character ends there), so an odd run of them would.
  const char* q = comma;
  while (q > name && isCp932LeadByte(static_cast<unsigned char>(q[-1]))) --q;
  if ((comma - q) % 2 != 0) return kRefused;
  p = comma + 1;

  int32_t entries = 0;
  if (!(p = canonicalNumber(p, entries)) || entries < 0 || entries > kMaxAppearances)
    return kRefused;
  int32_t* const values = out.value + 3;  // start, position and order of each entry
  for (int32_t* value = values; value < values + 3 * entries; value += 3) {
    if (!(p = canonicalNumber(p, value[0]))) return kRefused;
    // Most entries after the first put the member on the bench, out of the order.
    if (limit - p >= 6 && std::memcmp(p, "-1,-1,", 6) == 0) {
      value[1] = value[2] = kNone;
      p += 6;
      continue;
    }
    if (!(p = canonicalNumber(p, value[1])) || !(p = canonicalNumber(p, value[2]))) return kRefused;
  }
  const char* const lineFeed = canonicalLastNumber(p, values[3 * entries]);
  if (!lineFeed) return kRefused;

  return {lineFeed, number, entries, std::string_view(name, static_cast<size_t>(comma - name))};
}

}  // namespace nubara::reader
