/*
 * Finds the first differing byte, counts LFs up to it for the line number, and prints that line
 * from both sides.
 */
#include "byte_compare.h"

#include "text/cp932.h"

namespace nubara::test {
namespace {

// The line of `bytes` that holds offset `at`, without its LF.
std::string lineAt(const std::string& bytes, size_t at) {
  const size_t begin = at == 0 ? 0 : bytes.rfind('\n', at - 1);
  // When `at` is on an LF, the search from at - 1 skips it, so the line this LF ends is returned,
  // not an empty one.
  const size_t from = begin == std::string::npos || at == 0 ? 0 : begin + 1;
  const size_t end = bytes.find('\n', at);
  return bytes.substr(from, (end == std::string::npos ? bytes.size() : end) - from);
}

}  // namespace

::testing::AssertionResult sameBytes(const std::string& actual, const std::string& expected) {
  if (actual == expected) return ::testing::AssertionSuccess();
  size_t at = 0;
  while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
  size_t line = 1;
  // Both strings agree before `at`, so counting LFs in either gives the same line.
  for (size_t i = 0; i < at; ++i) line += expected[i] == '\n';
  return ::testing::AssertionFailure()
         << "first difference in line " << line << " (byte " << at << "; sizes " << actual.size()
         << " and " << expected.size()
         << " expected)\n  actual:   " << ::testing::PrintToString(cp932ToUtf8(lineAt(actual, at)))
         << "\n  expected: " << ::testing::PrintToString(cp932ToUtf8(lineAt(expected, at)));
}

}  // namespace nubara::test
