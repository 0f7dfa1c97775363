/*
 * Reads a whole line into an ItemNumbers in one pass. Number items try plainItem() first and fall
 * back to nextNumberItem(), which ends in otherNumberItem() for irregular forms; a member's name
 * is kept as a view into the line, so the line must outlive it.
 */
#include "gamefile/reader/tokenizer.h"

namespace nubara::reader {

[[gnu::noinline]] const char* otherNumberItem(const char* start, const char* end,
                                              bool spaceSeparates, int32_t& value, bool& clipped) {
  const char* const stop = itemEnd(start, end, spaceSeparates);
  const Number number = itemNumber(start, stop);
  value = number.value;
  clipped |= number.clipped;
  // Steps over the separator, but stays at `end` when the item ran up to it.
  return stop + (stop < end);
}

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
      // Cleared only at the first clipped item, so the words are meaningful only with anyClipped
      // set. Item 70 is bit 6 of word 1.
      if (!out.anyClipped) out.clipped[0] = out.clipped[1] = 0;
      out.anyClipped = true;
      out.clipped[static_cast<size_t>(i) >> 6] |= uint64_t{1} << (i & 63);
    }
  }
  out.count = i;
  // Trailing spaces after the last allowed item must not count as truncation; `p` is null when
  // nextNumberItem() found no more items.
  if (kSpaceSeparates && p)
    while (*p == ' ') ++p;
  out.truncated = i == kMaxItems && p && p < end;
}

template void readItemNumbers<true, false>(const char*, const char*, ItemNumbers&);
template void readItemNumbers<false, true>(const char*, const char*, ItemNumbers&);

}  // namespace nubara::reader
