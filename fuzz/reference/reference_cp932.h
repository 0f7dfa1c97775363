#pragma once

// The reference CP932 to UTF-8 conversion of the converter's tests and its
// differential fuzz target (see reference_cp932.cpp).

#include <string>
#include <string_view>

namespace nubara::reference {

// What nubara::cp932ToUtf8() gives, by the plain loop over iconv.
std::string cp932ToUtf8(std::string_view cp932);

}  // namespace nubara::reference
