#pragma once

// How the reader's fuzz targets reach every kind of line: a line whose first
// byte is 0x01 to 0x0F starts with the keyword of that number instead. The
// reader's corpus test expands its files the same way, so that it reaches
// what the fuzzer reached.

#include <iterator>
#include <string>
#include <string_view>

namespace nubara::reference {

inline constexpr std::string_view kLineKeywords[] = {
    "GAME ",
    "gameset ",
    "tmf curBatter ",
    "tmf curPitcher ",
    "tml curBatter ",
    "tml curPitcher ",
    "TNA BEF ",
    "TNA AFT ",
    "NMM ",
    "MEM ",
    "SCB ",
    "SCA ",
    "NPL ",
    "PLY ",
    "PLY 1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,"};

// `bytes` with each line's first byte 0x01-0x0F replaced by its keyword.
inline std::string withKeywords(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() * 2);
  bool lineStart = true;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (lineStart && byte >= 1 && byte <= std::size(kLineKeywords))
      out += kLineKeywords[byte - 1];
    else
      out += c;
    lineStart = c == '\n';
  }
  return out;
}

}  // namespace nubara::reference
