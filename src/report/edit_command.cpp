#include "edit_command.h"

#include <charconv>
#include <string>

namespace nubara::report {

bool parseDecimal(std::string_view text, int32_t& value) {
  if (text.empty() || text.front() == '+') return false;
  const char* end = text.data() + text.size();
  const auto [ptr, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && ptr == end;
}

Status noArguments(std::string_view arguments) {
  if (!arguments.empty()) return Status::Error("unexpected text '" + std::string(arguments) + "'");
  return Status::Ok();
}

}  // namespace nubara::report
