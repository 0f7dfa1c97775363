#pragma once

// The two tokenizers of the game file reader, which read every line the
// same way whatever its form. Tokenizer A (score and play lines) ends items
// at commas and spaces and skips the spaces between items; tokenizer B
// (member lines) ends them at commas only. With both, a comma where an item
// begins gives an empty item, and the separator that ends an item is
// consumed with it. A CP932 lead byte takes the next byte along, so that the
// second byte of a double-byte character never separates.
//
// Every line handed to them is followed by a byte that ends a number (its
// CR or LF, or the NUL of a copy), so the digit loops may read that byte.

#include <cstdint>
#include <string_view>

#include "gamefile/game_file_reader.h"
#include "gamefile/reader/scan.h"

namespace nubara::reader {

// An item that is not a plain number, read by the item number rule from
// its first byte `start`; gives the position after its separator and sets
// `clipped` when the number did not fit.
const char* otherNumberItem(const char* start, const char* end, bool spaceSeparates, int32_t& value,
                            bool& clipped);

// The item that begins at `p` (before `end`) read as a number; gives the
// position after its separator. Items such as 123 or -45 are read at once.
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

// The items of one line, taken one at a time, at most `limit` of them:
// tokenizer A (`kSpaceSeparates`) or B.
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

// The items of a line read as numbers in one pass, except a member's name
// kept as text, with the items that had to be clipped. The canonical form's
// score and member recognisers fill it the same way.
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

// Reads the items of [p, end) into `out`, at most kMaxItems of them, by
// tokenizer A (`kSpaceSeparates`) or B; with `kNameAt1` (a member line)
// item 1 is kept as text. Defined for <true, false> (score lines) and
// <false, true> (member lines).
template <bool kSpaceSeparates, bool kNameAt1>
void readItemNumbers(const char* p, const char* end, ItemNumbers& out);

}  // namespace nubara::reader
