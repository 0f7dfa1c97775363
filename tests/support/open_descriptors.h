#pragma once

// What descriptors are open, for tests of what the reading closes.

#include <cstddef>
#include <string>

namespace nubara::test {

// How many descriptors of the calling thread's table name a file whose path
// starts with `prefix` (a thread of a batch may have a table of its own).
size_t descriptorsNaming(const std::string& prefix);

}  // namespace nubara::test
