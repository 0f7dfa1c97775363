/*
 * Turns runs of decimal digits into int32 values that saturate and report it, and cuts CP932 text
 * to a byte limit. readDigits() does the scanning and hands only its longest runs to
 * digitsValue().
 */
#include "gamefile/reader/scan.h"

#include <limits>

namespace nubara::reader {

Number digitsValue(const char* start, const char* stop, bool negative) {
  constexpr int64_t kLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
  int64_t magnitude = 0;
  // Stopping once past 2^31 keeps the next multiplication within int64; further digits could not
  // bring the value back in range.
  for (const char* q = start; q < stop && magnitude <= kLimit; ++q)
    magnitude = magnitude * 10 + (*q - '0');
  const int64_t bound = negative ? kLimit : kLimit - 1;
  if (magnitude > bound) return {static_cast<int32_t>(negative ? -bound : bound), true};
  return {static_cast<int32_t>(negative ? -magnitude : magnitude), false};
}

// Nineteen digits cannot overflow 64 bits, so only longer numbers take the
// careful path; the GAME time's ten digits are clipped without it.
Number readDigits(const char*& cursor, const char* end, bool negative) {
  const char* p = cursor;
  uint64_t value = 0;
  // May wrap beyond nineteen digits, leading zeros included; that value is then dropped and the
  // digits reread.
  for (uint32_t digit; p < end && (digit = digitOf(*p)) <= 9; ++p) value = value * 10 + digit;
  const char* const start = cursor;
  cursor = p;
  if (p - start > 9) {
    if (p - start > 19) return digitsValue(start, p, negative);
    const uint64_t bound = uint64_t{std::numeric_limits<int32_t>::max()} + negative;
    const bool clipped = value > bound;
    const auto magnitude = static_cast<uint32_t>(clipped ? bound : value);
    // Negating unsigned lets 2147483648 become the int32 minimum without signed overflow.
    return {static_cast<int32_t>(negative ? 0u - magnitude : magnitude), clipped};
  }
  const auto low = static_cast<uint32_t>(value);
  return {negative ? static_cast<int32_t>(0u - low) : static_cast<int32_t>(low), false};
}

std::string_view clipText(std::string_view text, size_t limit) {
  if (text.size() <= limit) return text;
  size_t i = 0;
  while (i < limit) {
    const size_t width = isCp932LeadByte(static_cast<unsigned char>(text[i])) ? 2 : 1;
    // With limit 4, a single byte and two double-byte characters stop at 3.
    if (i + width > limit) break;
    i += width;
  }
  return text.substr(0, i);
}

}  // namespace nubara::reader
