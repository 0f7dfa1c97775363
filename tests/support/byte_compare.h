#pragma once

// Byte-for-byte comparison of files and outputs that says where they part.

#include <gtest/gtest.h>

#include <string>

namespace nubara::test {

// Success when the bytes are equal; otherwise names the first line (1-based)
// that differs, with both lines shown as UTF-8 (the bytes are CP932), the
// byte offset and both sizes.
::testing::AssertionResult sameBytes(const std::string& actual, const std::string& expected);

}  // namespace nubara::test
