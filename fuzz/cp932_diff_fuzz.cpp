// CP932 to UTF-8 against its reference, the loop over iconv that the table
// replaced: on every input both give the same bytes. The input is converted
// as it is and with its bytes moved up into CP932's lead and half-width
// rows, so that most bytes start characters rather than ASCII runs.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "reference/reference_cp932.h"
#include "text/cp932.h"

namespace {

void compare(std::string_view bytes) {
  if (nubara::cp932ToUtf8(bytes) != nubara::reference::cp932ToUtf8(bytes)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  compare(bytes);
  std::string high(bytes);
  for (char& c : high) c = static_cast<char>(static_cast<unsigned char>(c) | 0x80);
  compare(high);
  return 0;
}
