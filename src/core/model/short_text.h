#pragma once

// A short text of a record (a play's pitch sequence, its fielding text):
// CP932 bytes, held in the record itself up to kInlineBytes of them and on
// the heap beyond. Filling it with a few bytes costs no call, as filling a
// std::string does; the reader fills two for nearly every play.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace nubara {

class ShortText {
 public:
  static constexpr size_t kInlineBytes = 16;

  ShortText() noexcept {}  // the inline bytes are written before they are read
  explicit ShortText(std::string_view text) { assign(text); }
  ShortText(const ShortText& other) { assign(other.view()); }
  ShortText(ShortText&& other) noexcept { take(other); }
  ShortText& operator=(const ShortText& other) {
    if (this != &other) assign(other.view());
    return *this;
  }
  ShortText& operator=(ShortText&& other) noexcept {
    if (this != &other) {
      delete[] heap_;
      take(other);
    }
    return *this;
  }
  ShortText& operator=(std::string_view text) {
    assign(text);
    return *this;
  }
  ~ShortText() { delete[] heap_; }

  const char* data() const noexcept { return heap_ ? heap_ : inline_; }
  size_t size() const noexcept { return size_; }
  bool empty() const noexcept { return size_ == 0; }
  std::string_view view() const noexcept { return {data(), size_}; }
  operator std::string_view() const noexcept { return view(); }
  // The bytes it holds on the heap: none while the text fits in the record.
  size_t heapBytes() const noexcept { return heap_ ? capacity_ : 0; }

  // Empties the text; the memory it holds stays for the next one.
  void clear() noexcept { size_ = 0; }

  // Replaces the bytes by `text`, which may be part of them. Throws
  // std::bad_alloc when the heap is needed and has no room.
  void assign(std::string_view text) {
    const size_t size = text.size();
    if (!heap_ && size <= kInlineBytes) {
      copySmall(inline_, text.data(), size);
    } else if (heap_ && size <= capacity_) {
      std::memmove(heap_, text.data(), size);
    } else {
      char* const larger = new char[size];
      std::memcpy(larger, text.data(), size);
      delete[] heap_;
      heap_ = larger;
      capacity_ = static_cast<uint32_t>(size);
    }
    size_ = static_cast<uint32_t>(size);
  }

  // assign() for `size` bytes at `from` when kInlineBytes bytes may be read
  // there: a text that fits is copied with one fixed-size store, built into
  // the caller (the reader's fast path, where a call costs more than the copy).
  [[gnu::always_inline]] void assignFromRoom(const char* from, size_t size) {
    if (heap_ || size > kInlineBytes) return assign({from, size});
    std::memcpy(inline_, from, kInlineBytes);
    size_ = static_cast<uint32_t>(size);
  }

  friend bool operator==(const ShortText& a, const ShortText& b) noexcept {
    return a.view() == b.view();
  }
  friend bool operator==(const ShortText& a, std::string_view b) noexcept { return a.view() == b; }

 private:
  // Copies `size` (at most kInlineBytes) bytes with two loads that may
  // overlap, both read before anything is written.
  static void copySmall(char* to, const char* from, size_t size) noexcept {
    if (size >= 8) {
      uint64_t head, tail;
      std::memcpy(&head, from, 8);
      std::memcpy(&tail, from + size - 8, 8);
      std::memcpy(to, &head, 8);
      std::memcpy(to + size - 8, &tail, 8);
    } else if (size >= 4) {
      uint32_t head, tail;
      std::memcpy(&head, from, 4);
      std::memcpy(&tail, from + size - 4, 4);
      std::memcpy(to, &head, 4);
      std::memcpy(to + size - 4, &tail, 4);
    } else if (size >= 2) {
      uint16_t head, tail;
      std::memcpy(&head, from, 2);
      std::memcpy(&tail, from + size - 2, 2);
      std::memcpy(to, &head, 2);
      std::memcpy(to + size - 2, &tail, 2);
    } else if (size == 1) {
      to[0] = from[0];
    }
  }

  // Takes the bytes of `other`, which is left empty.
  void take(ShortText& other) noexcept {
    heap_ = other.heap_;
    capacity_ = other.capacity_;
    size_ = other.size_;
    if (!heap_) copySmall(inline_, other.inline_, size_);
    other.heap_ = nullptr;
    other.capacity_ = 0;
    other.size_ = 0;
  }

  char* heap_ = nullptr;  // the bytes once they needed more than the record holds
  uint32_t size_ = 0;
  uint32_t capacity_ = 0;  // of heap_
  char inline_[kInlineBytes];
};

}  // namespace nubara
