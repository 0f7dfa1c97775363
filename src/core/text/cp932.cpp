#include "text/cp932.h"

#include <iconv.h>
#include <langinfo.h>

#include <cerrno>
#include <cstring>

namespace nubara {
namespace {

// Converts with iconv; `replacement` stands in for each character that cannot
// be converted, and conversion goes on after it. A UTF-8 source skips the whole
// offending sequence, any other source a single byte. `exact` (may be null)
// becomes false when a replacement was made.
std::string convert(std::string_view in, const char* to, const char* from,
                    std::string_view replacement, bool* exact = nullptr) {
  const bool utf8Source = std::strcmp(from, "UTF-8") == 0;
  std::string out;
  if (in.empty()) return out;
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    if (exact) *exact = false;
    return std::string(in);  // no converter: bytes as they are
  }
  out.reserve(in.size() * 2);
  char* src = const_cast<char*>(in.data());
  size_t srcLeft = in.size();
  char buffer[1024];
  while (srcLeft > 0) {
    char* dst = buffer;
    size_t dstLeft = sizeof buffer;
    size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    out.append(buffer, static_cast<size_t>(dst - buffer));
    if (rc != static_cast<size_t>(-1)) continue;
    if (errno == E2BIG) continue;
    // EILSEQ or EINVAL (a truncated character at the end): skip one byte.
    if (exact) *exact = false;
    out.append(replacement);
    do {
      ++src;
      --srcLeft;
    } while (utf8Source && srcLeft > 0 && (static_cast<unsigned char>(*src) & 0xC0) == 0x80);
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  // Flush any shift state.
  char* dst = buffer;
  size_t dstLeft = sizeof buffer;
  iconv(cd, nullptr, nullptr, &dst, &dstLeft);
  out.append(buffer, static_cast<size_t>(dst - buffer));
  iconv_close(cd);
  return out;
}

bool isAscii(std::string_view text) {
  for (unsigned char c : text)
    if (c >= 0x80) return false;
  return true;
}

}  // namespace

std::string cp932ToUtf8(std::string_view cp932) {
  if (isAscii(cp932)) return std::string(cp932);
  return convert(cp932, "UTF-8", "CP932", "\xEF\xBF\xBD");
}

std::string utf8ToCp932(std::string_view utf8) {
  if (isAscii(utf8)) return std::string(utf8);
  return convert(utf8, "CP932", "UTF-8", "?");
}

std::optional<std::string> utf8ToCp932Exactly(std::string_view utf8) {
  if (isAscii(utf8)) return std::string(utf8);
  bool exact = true;
  std::string cp932 = convert(utf8, "CP932", "UTF-8", "?", &exact);
  if (!exact) return std::nullopt;
  return cp932;
}

std::string localeToCp932(std::string_view text) {
  if (isAscii(text)) return std::string(text);
  const char* codeset = nl_langinfo(CODESET);
  if (codeset == nullptr || *codeset == '\0') codeset = "UTF-8";
  return convert(text, "CP932", codeset, "?");
}

}  // namespace nubara
