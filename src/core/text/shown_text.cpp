/*
 * Cuts a text by characters rather than bytes: one function walks the bytes to find the cut, the
 * other copies up to it and marks a shortened text.
 */
#include "text/shown_text.h"

#include "text/cp932.h"

namespace nubara {
namespace {

// The bytes of the character that starts with `lead`, as its form asks.
size_t utf8FormLength(unsigned char lead) {
  if (lead >= 0xC0 && lead < 0xE0) return 2;
  if (lead >= 0xE0 && lead < 0xF0) return 3;
  if (lead >= 0xF0 && lead < 0xF8) return 4;
  return 1;
}

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

size_t shownTextLength(std::string_view text, TextEncoding encoding, size_t characters) {
  size_t i = 0;
  for (size_t counted = 0; counted < characters && i < text.size(); ++counted) {
    const auto lead = static_cast<unsigned char>(text[i++]);
    if (encoding == TextEncoding::Cp932) {
      // A lead byte that ends the text has no partner and counts alone, which keeps i within the
      // text.
      if (isCp932LeadByte(lead) && i < text.size()) ++i;
      continue;
    }
    // Stops at the first non-continuation byte, so E3 81 41 counts as two characters: E3 81, then
    // 41.
    for (size_t rest = utf8FormLength(lead) - 1;
         rest > 0 && i < text.size() && isContinuation(static_cast<unsigned char>(text[i]));
         --rest) {
      ++i;
    }
  }
  return i;
}

std::string shownText(std::string_view text, TextEncoding encoding, size_t characters) {
  const size_t length = shownTextLength(text, encoding, characters);
  std::string shown(text.substr(0, length));
  // The mark comes on top of the `characters` kept.
  if (length < text.size()) shown += encoding == TextEncoding::Cp932 ? "\x81\x63" : "\xE2\x80\xA6";
  return shown;
}

}  // namespace nubara
