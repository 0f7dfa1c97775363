/*
 * Reads numbers from, and echoes, the argument text of edit commands.
 */
#include "edit_command.h"

#include <charconv>
#include <string>

namespace nubara::report {

bool parseDecimal(std::string_view text, int32_t& value) {
  if (text.empty() || text.front() == '+') return false;
  const char* end = text.data() + text.size();
  const auto [ptr, error] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character it cannot use: "12x" gives 12 and is refused only
  // because ptr falls short of end.
  return error == std::errc() && ptr == end;
}

std::string echoed(std::string_view text) {
  if (text.size() <= kEchoedBytes) return std::string(text);
  // When byte 80 is the second of a character's three, the cut moves back to 79.
  size_t cut = kEchoedBytes;
  // Not within a UTF-8 character: back to the byte that begins one.
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return std::string(text.substr(0, cut)) + "... (" + std::to_string(text.size()) + " bytes)";
}

Status noArguments(std::string_view arguments) {
  if (!arguments.empty()) return Status::Error("unexpected text '" + echoed(arguments) + "'");
  return Status::Ok();
}

}  // namespace nubara::report
