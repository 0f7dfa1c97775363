#include "text/cp932.h"

#include <iconv.h>
#include <langinfo.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

namespace nubara {
namespace {

const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

// The converters of one thread, opened on first use and kept until the
// thread ends: setting one up costs far more than converting a game's texts.
// iconv descriptors must not be shared between threads.
class Converters {
 public:
  Converters() = default;
  Converters(const Converters&) = delete;
  Converters& operator=(const Converters&) = delete;
  ~Converters() {
    for (Entry& entry : entries_)
      if (entry.cd != kNoConverter) iconv_close(entry.cd);
  }

  // The converter from `from` to `to` in its initial state, or kNoConverter.
  iconv_t get(const char* to, const char* from) {
    for (Entry& entry : entries_) {
      if (entry.to == to && entry.from == from) {
        if (entry.cd != kNoConverter) iconv(entry.cd, nullptr, nullptr, nullptr, nullptr);
        return entry.cd;
      }
    }
    // Few pairs are ever asked for; a locale's codeset that changes keeps
    // them few, and the oldest goes when the list is full.
    if (entries_.size() == kMaxEntries) {
      if (entries_.front().cd != kNoConverter) iconv_close(entries_.front().cd);
      entries_.erase(entries_.begin());
    }
    entries_.push_back({to, from, iconv_open(to, from)});
    return entries_.back().cd;
  }

 private:
  static constexpr size_t kMaxEntries = 8;
  struct Entry {
    std::string to;
    std::string from;
    iconv_t cd;
  };
  std::vector<Entry> entries_;
};

iconv_t converter(const char* to, const char* from) {
  thread_local Converters converters;
  return converters.get(to, from);
}

// Converts with iconv; `replacement` stands in for each character that cannot
// be converted, and conversion goes on after it. A UTF-8 source skips the whole
// offending sequence, any other source a single byte. `exact` (may be null)
// becomes false when a replacement was made.
std::string convert(std::string_view in, const char* to, const char* from,
                    std::string_view replacement, bool* exact = nullptr) {
  const bool utf8Source = std::strcmp(from, "UTF-8") == 0;
  std::string out;
  if (in.empty()) return out;
  iconv_t cd = converter(to, from);
  if (cd == kNoConverter) {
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
