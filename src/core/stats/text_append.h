#pragma once

// Small appenders shared by the statistics lines and the CSV export: they
// build text into one std::string without iostreams or printf.

#include <charconv>
#include <cstdint>
#include <string>

namespace nubara::stats_text {

// Appends `value` as "%d" would write it.
inline void appendInt(std::string& out, int32_t value) {
  char digits[12];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out.append(digits, static_cast<size_t>(end - digits));
}

// Appends `value` as "%.2f" would write it (to_chars rounds the exact binary
// value just as printf does).
inline void appendFixed2(std::string& out, double value) {
  char digits[64];
  const auto end =
      std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 2).ptr;
  out.append(digits, static_cast<size_t>(end - digits));
}

// 32-bit sum that wraps like the record's int32 fields instead of overflowing.
inline int32_t addWrapping(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

}  // namespace nubara::stats_text
