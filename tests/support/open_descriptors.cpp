/*
 * Counts open descriptors by reading the links in Linux's /proc/thread-self/fd; entries whose link
 * cannot be read are skipped, and an unreadable directory gives 0.
 */
#include "open_descriptors.h"

#include <filesystem>
#include <system_error>

namespace nubara::test {

size_t descriptorsNaming(const std::string& prefix) {
  namespace fs = std::filesystem;
  size_t count = 0;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator("/proc/thread-self/fd", error)) {
    std::error_code unreadable;
    const std::string target = fs::read_symlink(entry.path(), unreadable).string();
    if (!unreadable && target.starts_with(prefix)) ++count;
  }
  return count;
}

}  // namespace nubara::test
