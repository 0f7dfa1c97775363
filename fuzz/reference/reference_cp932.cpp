// CP932 to UTF-8 as the converter did it before it kept a table: the whole
// text through iconv, U+FFFD for each byte that iconv stops at (a byte that
// starts no character, or a character cut short at the end) and on with the
// next byte. The reference that the table is held to, in the converter's
// tests and its differential fuzz target.

#include "reference/reference_cp932.h"

#include <iconv.h>

#include <cerrno>

namespace nubara::reference {
namespace {

const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

// The thread's converter, opened on first use; descriptors are not shared.
class Converter {
 public:
  Converter() : cd_(iconv_open("UTF-8", "CP932")) {}
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  ~Converter() {
    if (cd_ != kNoConverter) iconv_close(cd_);
  }
  iconv_t get() const { return cd_; }

 private:
  iconv_t cd_;
};

}  // namespace

std::string cp932ToUtf8(std::string_view cp932) {
  bool ascii = true;
  for (const unsigned char c : cp932) ascii = ascii && c < 0x80;
  if (ascii) return std::string(cp932);
  thread_local Converter converter;
  iconv_t cd = converter.get();
  if (cd == kNoConverter) return std::string(cp932);  // no converter: bytes as they are
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  std::string out;
  char* src = const_cast<char*>(cp932.data());
  size_t srcLeft = cp932.size();
  char buffer[1024];
  while (srcLeft > 0) {
    char* dst = buffer;
    size_t dstLeft = sizeof buffer;
    const size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    out.append(buffer, static_cast<size_t>(dst - buffer));
    if (rc != static_cast<size_t>(-1) || errno == E2BIG) continue;
    // EILSEQ, or EINVAL for a character cut short at the end: skip one byte.
    out.append("\xEF\xBF\xBD");
    ++src;
    --srcLeft;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  char* dst = buffer;
  size_t dstLeft = sizeof buffer;
  iconv(cd, nullptr, nullptr, &dst, &dstLeft);  // flush any shift state
  out.append(buffer, static_cast<size_t>(dst - buffer));
  return out;
}

}  // namespace nubara::reference
