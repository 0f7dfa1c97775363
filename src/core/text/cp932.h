#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace nubara {

// The one place where texts change encoding. The model holds CP932 (Shift-JIS)
// bytes; the windows and the report tool's text output use UTF-8.

// Converts CP932 bytes to UTF-8. A byte sequence that is not valid CP932 is
// shown as U+FFFD for each offending byte, so nothing is silently dropped.
std::string cp932ToUtf8(std::string_view cp932);

// Converts UTF-8 to CP932. A character that CP932 cannot hold, or a byte that
// is not valid UTF-8, becomes '?'.
std::string utf8ToCp932(std::string_view utf8);

// Converts UTF-8 to CP932 when every character has a CP932 form; nullopt when
// one has none or the bytes are not valid UTF-8. For texts a user typed that
// must be kept exactly as typed.
std::optional<std::string> utf8ToCp932Exactly(std::string_view utf8);

// True when `bytes` is a lead byte of a CP932 double-byte character
// (0x81-0x9F, 0xE0-0xFC). Half-width katakana (0xA1-0xDF) are single bytes.
constexpr bool isCp932LeadByte(unsigned char byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// Converts text in the encoding of the current C locale (LC_CTYPE) to CP932;
// used for texts that the C library formats, such as weekday names.
std::string localeToCp932(std::string_view text);

}  // namespace nubara
