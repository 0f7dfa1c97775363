#include "gamefile/reader/canonical_form.h"

namespace nubara::reader {

bool recogniseCanonicalScore(const char* p, const char* end, ItemNumbers& out) {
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

}  // namespace nubara::reader
