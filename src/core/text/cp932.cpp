#include "text/cp932.h"

#include <iconv.h>
#include <langinfo.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <array>
#include <atomic>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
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

// The length of the run of ASCII bytes that `text` starts with.
size_t asciiPrefix(std::string_view text) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const size_t size = text.size();
  size_t at = 0;
  constexpr uint64_t kHigh = 0x8080808080808080;
  for (uint64_t word; size - at >= sizeof word; at += sizeof word) {
    std::memcpy(&word, bytes + at, sizeof word);
    if ((word & kHigh) != 0) break;
  }
  while (at < size && bytes[at] < 0x80) ++at;
  return at;
}

bool isAscii(std::string_view text) { return asciiPrefix(text) == text.size(); }

// CP932 to UTF-8 by table. CP932 is stateless and its characters are one or
// two bytes, so what iconv makes of the character at a position depends on
// that byte and the next alone: each code is converted once with iconv, by
// itself, and its answer kept for every later text and every thread. The
// answers are iconv's own, so the result is the loop's above, byte for byte;
// the tests compare both over every code.
//
// An entry is one word: the UTF-8 bytes (at most three) in memory order, then
// a tag byte saying how many there are and how many bytes of CP932 they
// stand for. A byte that starts no character stands for U+FFFD, as in the
// loop. Zero is "not converted yet"; entries are deterministic, so threads
// that fill the same one write the same word.
constexpr uint32_t kTagChar = 0x80;    // else iconv answered in a way the table cannot hold
constexpr uint32_t kTagUsed = 0x03;    // the bytes of CP932: 1 or 2
constexpr uint32_t kTagLength = 0x0C;  // the bytes of UTF-8: 0 to 3
constexpr int kLengthShift = 2;
constexpr int kTagShift = std::endian::native == std::endian::little ? 24 : 0;
constexpr uint32_t kOdd = 0x10u << kTagShift;  // a non-zero entry without kTagChar

constexpr uint32_t tagOf(uint32_t entry) { return (entry >> kTagShift) & 0xFF; }

// The entry of `length` (at most three) bytes of UTF-8 for `used` bytes of CP932.
constexpr uint32_t charEntry(const char* utf8, size_t length, size_t used) {
  std::array<unsigned char, 4> bytes{};
  for (size_t i = 0; i < length; ++i) bytes[i] = static_cast<unsigned char>(utf8[i]);
  bytes[3] = static_cast<unsigned char>(kTagChar | length << kLengthShift | used);
  return std::bit_cast<uint32_t>(bytes);
}

// Constant, so that a text converted while the program starts finds it set.
constexpr uint32_t kReplacement = charEntry("\xEF\xBF\xBD", 3, 1);

// Indexed by the byte: the entry of a text's last byte. Filled all at once,
// before any text is converted.
std::atomic<uint32_t> singleEntries[256];
// Indexed by byte * 256 + next byte: the entry of any other byte. Filled on
// first use; zero-filled static storage, so only the pages of codes a text
// has used are ever touched.
std::atomic<uint32_t> pairEntries[65536];

// 0 until the single bytes are in the table; then 1 when iconv leaves ASCII
// as it is (so runs of it are copied), 2 when it does not.
std::atomic<int> singlesReady{0};

// What iconv makes of `code` (one or two bytes) alone: a character, nullopt
// when the first byte starts none, or kOdd. For two bytes an incomplete
// answer means a character longer than two bytes, which the table cannot hold.
std::optional<uint32_t> convertCode(iconv_t cd, const char* code, size_t size) {
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char* src = const_cast<char*>(code);
  size_t srcLeft = size;
  char out[16];
  char* dst = out;
  size_t dstLeft = sizeof out;
  const size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
  const int error = errno;
  if (rc == static_cast<size_t>(-1)) {
    const bool notChar = error == EILSEQ || (error == EINVAL && size == 1);
    if (notChar && srcLeft == size && dst == out) return std::nullopt;
    return kOdd;
  }
  if (srcLeft != 0) return kOdd;
  iconv(cd, nullptr, nullptr, &dst, &dstLeft);  // a shift state would show here
  const size_t length = static_cast<size_t>(dst - out);
  return length <= 3 ? charEntry(out, length, size) : kOdd;
}

// Puts the 256 single bytes in the table. False when there is no converter.
bool fillSingles() {
  iconv_t cd = converter("UTF-8", "CP932");
  if (cd == kNoConverter) return false;
  bool asciiSame = true;
  for (unsigned byte = 0; byte < 256; ++byte) {
    const char code = static_cast<char>(byte);
    const uint32_t value = convertCode(cd, &code, 1).value_or(kReplacement);
    if (byte < 0x80) asciiSame = asciiSame && value == charEntry(&code, 1, 1);
    singleEntries[byte].store(value, std::memory_order_relaxed);
  }
  singlesReady.store(asciiSame ? 1 : 2, std::memory_order_release);
  return true;
}

// The entry of `byte` followed by `next`, converted now; 0 when there is no
// converter. A byte that is a character alone is that character whatever
// follows: the decoder cannot wait for a byte it does not know will come.
uint32_t fillPair(unsigned char byte, unsigned char next) {
  uint32_t value = singleEntries[byte].load(std::memory_order_relaxed);
  if (value == kReplacement) {
    iconv_t cd = converter("UTF-8", "CP932");
    if (cd == kNoConverter) return 0;
    const char code[2] = {static_cast<char>(byte), static_cast<char>(next)};
    value = convertCode(cd, code, 2).value_or(kReplacement);
  }
  pairEntries[byte * 256u + next].store(value, std::memory_order_relaxed);
  return value;
}

// The length of the run of ASCII bytes that `in` starts with, up to `size`,
// copied to `out`, which has room for `size` bytes.
size_t copyAscii(const unsigned char* in, size_t size, char* out) {
  size_t at = 0;
#if defined(__SSE2__)
  while (size - at >= 16) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + at));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + at), block);
    const unsigned high = static_cast<unsigned>(_mm_movemask_epi8(block));
    if (high != 0) return at + static_cast<size_t>(std::countr_zero(high));
    at += 16;
  }
#else
  constexpr uint64_t kHigh = 0x8080808080808080;
  while (size - at >= 8) {
    uint64_t word;
    std::memcpy(&word, in + at, sizeof word);
    std::memcpy(out + at, &word, sizeof word);
    if ((word & kHigh) != 0) break;
    at += 8;
  }
#endif
  while (at < size && in[at] < 0x80) {
    out[at] = static_cast<char>(in[at]);
    ++at;
  }
  return at;
}

// Converts the bytes from `at` up to `pairEnd`, each of which has a next byte
// to look at, into `out`; a character that starts before `pairEnd` may end
// past it. Moves both on; false when an entry does not fit the table (or
// there is no converter). `asciiRuns` when iconv leaves ASCII as it is.
template <bool asciiRuns>
bool convertPairs(const unsigned char*& at, const unsigned char* pairEnd, const unsigned char* end,
                  char*& out) {
  const unsigned char* in = at;
  char* to = out;
  bool fits = true;
  while (in < pairEnd) {
    if (asciiRuns && *in < 0x80) {
      const size_t run = copyAscii(in, static_cast<size_t>(end - in), to);
      in += run;
      to += run;
      continue;
    }
    uint32_t value = pairEntries[in[0] * 256u + in[1]].load(std::memory_order_relaxed);
    if ((tagOf(value) & kTagChar) == 0) {
      if (value == 0) value = fillPair(in[0], in[1]);
      if ((tagOf(value) & kTagChar) == 0) {
        fits = false;
        break;
      }
    }
    const uint32_t tag = tagOf(value);
    std::memcpy(to, &value, sizeof value);  // the tag lands past the character
    to += (tag & kTagLength) >> kLengthShift;
    in += tag & kTagUsed;
  }
  at = in;
  out = to;
  return fits;
}

// `cp932` in UTF-8 by the table, or nullopt when iconv's answer for one of
// its codes does not fit the table (or there is no converter): then the loop
// over iconv gives the text. Its first `ascii` bytes (fewer than all) are
// ASCII, and taken as they are when iconv leaves ASCII so.
std::optional<std::string> cp932ToUtf8ByTable(std::string_view cp932, size_t ascii) {
  int ready = singlesReady.load(std::memory_order_acquire);
  if (ready == 0) {
    if (!fillSingles()) return std::nullopt;
    ready = singlesReady.load(std::memory_order_acquire);
  }
  const bool asciiRuns = ready == 1;
  if (!asciiRuns) ascii = 0;
  const auto* at = reinterpret_cast<const unsigned char*>(cp932.data()) + ascii;
  const unsigned char* const last =
      reinterpret_cast<const unsigned char*>(cp932.data()) + cp932.size() - 1;
  // No byte gives more than three, so the text never grows again. It is
  // written through a buffer on the stack: making the string that long at
  // once would fill it with zeros first.
  std::string text;
  text.reserve(cp932.size() * 3);
  text.append(cp932.data(), ascii);
  char buffer[2048];
  char* out = buffer;
  while (at <= last) {
    // The bytes whose text surely fits in the buffer: three each, and the
    // fourth byte of the last character's word.
    size_t room = (static_cast<size_t>(buffer + sizeof buffer - out) - 1) / 3;
    if (room < 16) {
      text.append(buffer, static_cast<size_t>(out - buffer));
      out = buffer;
      room = (sizeof buffer - 1) / 3;
    }
    const unsigned char* const end = static_cast<size_t>(last - at) < room ? last + 1 : at + room;
    const unsigned char* const pairEnd = end <= last ? end : last;  // a next byte to look at
    const bool fits = asciiRuns ? convertPairs<true>(at, pairEnd, end, out)
                                : convertPairs<false>(at, pairEnd, end, out);
    if (!fits) return std::nullopt;
    if (at == last && end > last) {
      const uint32_t value = singleEntries[*at].load(std::memory_order_relaxed);
      const uint32_t tag = tagOf(value);
      if ((tag & kTagChar) == 0) return std::nullopt;
      std::memcpy(out, &value, sizeof value);
      out += (tag & kTagLength) >> kLengthShift;
      ++at;
    }
  }
  text.append(buffer, static_cast<size_t>(out - buffer));
  return text;
}

}  // namespace

std::string cp932ToUtf8(std::string_view cp932) {
  // The ASCII start is looked at once: the table goes on after it.
  const size_t ascii = asciiPrefix(cp932);
  if (ascii == cp932.size()) return std::string(cp932);
  if (std::optional<std::string> text = cp932ToUtf8ByTable(cp932, ascii)) return std::move(*text);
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
