#pragma once

// Byte writers shared by the game file writer, the statistics lines and the
// CSV export. They build text straight into a std::string's buffer: a caller
// asks once for room for a whole row (an upper bound), writes through a raw
// pointer and commits, so a row costs no per-character size checks,
// iostreams or printf.

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

// Whether the bounded writers check every piece against their end: in
// builds without NDEBUG (Debug) and under AddressSanitizer; release builds
// compile the checks to nothing.
#if !defined(NDEBUG) || defined(__SANITIZE_ADDRESS__)
#define NUBARA_CHECKED_ROOM 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define NUBARA_CHECKED_ROOM 1
#endif
#endif
#ifndef NUBARA_CHECKED_ROOM
#define NUBARA_CHECKED_ROOM 0
#endif

namespace nubara::byte_text {

// Whether this build checks the bounded writers (NUBARA_CHECKED_ROOM).
inline constexpr bool kCheckedRoom = NUBARA_CHECKED_ROOM != 0;

// What a checked build does when a writer passes its room: it names the
// breach on stderr and aborts, as a failed assert does.
[[noreturn]] inline void roomOverrun(const char* what, size_t asked, size_t left) {
  std::fprintf(stderr, "nubara: %s: %zu bytes asked for, %zu left in the room\n", what, asked,
               left);
  std::abort();
}

// Room one int32 takes as "%d": a sign and ten digits.
inline constexpr size_t kIntRoom = 11;
// Room writeThirds() takes: a sign, nine digits, the point and two digits.
inline constexpr size_t kThirdsRoom = 13;

inline char* writeBytes(char* p, std::string_view bytes) {
  if (!bytes.empty()) std::memcpy(p, bytes.data(), bytes.size());
  return p + bytes.size();
}

// Copies the `size` bytes at `s` (one to two Words of them) to `p` as two
// Words that may overlap, and gives the end.
template <typename Word>
inline char* writeTwoWords(char* p, const char* s, size_t size) {
  Word head;
  Word tail;
  std::memcpy(&head, s, sizeof head);
  std::memcpy(&tail, s + size - sizeof tail, sizeof tail);
  std::memcpy(p, &head, sizeof head);
  std::memcpy(p + size - sizeof tail, &tail, sizeof tail);
  return p + size;
}

// writeBytes() with a short road for 4 to 16 bytes, names mostly: two
// copies that may overlap, in place of a call of memcpy.
inline char* writeShortBytes(char* p, std::string_view bytes) {
  const size_t size = bytes.size();
  if (size >= 8 && size <= 16) return writeTwoWords<uint64_t>(p, bytes.data(), size);
  if (size >= 4 && size < 8) return writeTwoWords<uint32_t>(p, bytes.data(), size);
  return writeBytes(p, bytes);
}

// "00" to "99", two bytes each.
inline constexpr char kDigitPairs[201] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// `value` as "%d" writes it. Nearly every count of a game is below 100, so
// those take a short path: one digit, or a pair from the table in one copy;
// the rest below 1000 (pitch counts, mostly) a digit and a pair.
inline char* writeInt(char* p, int32_t value) {
  const uint32_t small = static_cast<uint32_t>(value);
  if (small < 10) {
    *p = static_cast<char>('0' + small);
    return p + 1;
  }
  if (small < 100) {
    std::memcpy(p, kDigitPairs + 2 * small, 2);
    return p + 2;
  }
  if (small < 1000) {
    *p = static_cast<char>('0' + small / 100);
    std::memcpy(p + 1, kDigitPairs + 2 * (small % 100), 2);
    return p + 3;
  }
  return std::to_chars(p, p + kIntRoom, value).ptr;
}

// `count` thirds as "%.2f" prints the double count * (1.0 / 3.0): the whole
// part, then .00, .33 or .67. The product of a 32-bit count lies within
// 2^-22 of the true third, far from where a rounding to two places turns
// (at least 0.0017 away), so the digits follow from count / 3 and count % 3
// without the C library's floating-point formatting.
inline char* writeThirds(char* p, int32_t count) {
  const uint32_t magnitude =
      count < 0 ? 0u - static_cast<uint32_t>(count) : static_cast<uint32_t>(count);
  if (count < 0) *p++ = '-';
  p = writeInt(p, static_cast<int32_t>(magnitude / 3));
  static constexpr char kHundredths[] = "003367";
  const uint32_t thirds = magnitude % 3;
  p[0] = '.';
  p[1] = kHundredths[2 * thirds];
  p[2] = kHundredths[2 * thirds + 1];
  return p + 3;
}

// 32-bit sum that wraps like the record's int32 fields instead of overflowing.
inline int32_t addWrapping(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

// Appends to `out` through room()/commit(); finish() trims the unused tail.
class ByteWriter {
 public:
  explicit ByteWriter(std::string& out, size_t expected) : out_(out), used_(out.size()) {
    out_.resize(used_ + expected);
  }
  // Writes over `buffer` from its start, taking the bytes it holds as room,
  // so that a buffer kept from one use to the next is not filled again; the
  // bytes written are the first size() of it, and finish() is not called.
  struct Overwrite {};
  ByteWriter(std::string& buffer, Overwrite) : out_(buffer), used_(0) {}
  ByteWriter(const ByteWriter&) = delete;
  ByteWriter& operator=(const ByteWriter&) = delete;

  // A pointer with at least `bytes` writable bytes after it.
  char* room(size_t bytes) {
    if (out_.size() - used_ < bytes) [[unlikely]]
      grow(bytes);
#if NUBARA_CHECKED_ROOM
    roomEnd_ = used_ + bytes;
#endif
    return out_.data() + used_;
  }
  // Takes everything written up to `end`, a pointer room() gave plus what
  // was written; a checked build aborts when `end` lies outside that room.
  void commit(const char* end) {
#if NUBARA_CHECKED_ROOM
    if (end < out_.data() + used_ || end > out_.data() + roomEnd_)
      roomOverrun("a commit outside the room asked for", static_cast<size_t>(end - out_.data()),
                  roomEnd_);
#endif
    used_ = static_cast<size_t>(end - out_.data());
  }

  void put(std::string_view bytes) { commit(writeBytes(room(bytes.size()), bytes)); }
  void put(char c) {
    *room(1) = c;
    ++used_;
  }
  void finish() { out_.resize(used_); }
  // The bytes of `out` so far, those before the writer included.
  size_t size() const { return used_; }
  // Where those bytes start; valid until the next room().
  const char* data() const { return out_.data(); }

 private:
  // Kept out of room() so that room() stays small enough to inline everywhere.
  [[gnu::noinline]] void grow(size_t bytes) { out_.resize(2 * out_.size() + bytes); }

  std::string& out_;
  size_t used_;
#if NUBARA_CHECKED_ROOM
  size_t roomEnd_ = used_;
#endif
};

// A room of `size` bytes that a table is written into through raw
// pointers, piece by piece (a row, a title): before each piece the writer
// names the most bytes it may store, the bytes a wide store puts past its
// end included; after it, where it ended. A checked build (Debug, or under
// AddressSanitizer) aborts through roomOverrun() when a piece would pass
// the room's end or ended past what it asked for; in a release build both
// calls give back the pointer and check nothing, so the rows keep their
// raw pointer stores.
class BoundedRoom {
 public:
  BoundedRoom(char* begin, size_t size) {
#if NUBARA_CHECKED_ROOM
    begin_ = begin;
    end_ = begin + size;
    pieceEnd_ = begin;
#else
    (void)begin;
    (void)size;
#endif
  }
  BoundedRoom(const BoundedRoom&) = delete;
  BoundedRoom& operator=(const BoundedRoom&) = delete;

  // `p`, where a piece of at most `bytes` bytes is written next.
  char* piece(char* p, size_t bytes) {
#if NUBARA_CHECKED_ROOM
    if (p < begin_ || p > end_) roomOverrun("a piece outside its room", bytes, 0);
    if (static_cast<size_t>(end_ - p) < bytes)
      roomOverrun("a piece past the room's end", bytes, static_cast<size_t>(end_ - p));
    pieceStart_ = p;
    pieceEnd_ = p + bytes;
#else
    (void)bytes;
#endif
    return p;
  }
  // `end`, where the piece just written ended.
  char* done(char* end) {
#if NUBARA_CHECKED_ROOM
    if (end < pieceStart_ || end > pieceEnd_)
      roomOverrun("a piece that ran past what it asked for", static_cast<size_t>(end - pieceStart_),
                  static_cast<size_t>(pieceEnd_ - pieceStart_));
#endif
    return end;
  }

 private:
#if NUBARA_CHECKED_ROOM
  char* begin_;
  char* end_;
  char* pieceStart_ = nullptr;
  char* pieceEnd_;
#endif
};

// Appends to `out` what `write(p, room)` writes at `p`, the start of a
// BoundedRoom `room` of `size` bytes, and gives back the end of.
// std::string fills every byte that resize() adds, so the bytes are
// written into a buffer that this thread keeps, whose bytes nobody fills:
// a room is an upper bound, many times what is written, and only the pages
// written are ever touched (filling a first room held each thread's first
// game up; see docs/performance.md). Only what was written is copied.
template <typename Write>
void appendThroughKeptBuffer(std::string& out, size_t size, Write write) {
  struct Kept {
    std::unique_ptr<char[]> bytes;
    size_t size = 0;
  };
  thread_local Kept buffer;
  if (buffer.size < size) {
    buffer = Kept{};  // not held twice; and empty should the allocation fail
    const size_t grown = std::max(size, size_t{8192});
    buffer.bytes = std::make_unique_for_overwrite<char[]>(grown);
    buffer.size = grown;
  }
  char* const begin = buffer.bytes.get();
  BoundedRoom room(begin, size);
  const char* end = write(begin, room);
  if (kCheckedRoom && (end < begin || static_cast<size_t>(end - begin) > size))
    roomOverrun("a table that ended past its room", static_cast<size_t>(end - begin), size);
  out.append(begin, static_cast<size_t>(end - begin));
  if (buffer.size > (1 << 20)) buffer = Kept{};  // after a game of giant names
}

}  // namespace nubara::byte_text
