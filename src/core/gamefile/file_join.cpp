/*
 * Sorts the selected partial files by a number computed from each base name, then concatenates
 * their bytes in that order under one size limit.
 */
#include "gamefile/file_join.h"

#include <algorithm>
#include <numeric>

#include "io/file_bytes.h"

namespace nubara {

int32_t fileOrderKey(std::string_view path) {
  const std::string_view name = baseName(path);
  uint32_t key = 0;  // unsigned, so the 32-bit wrap is defined
  for (char c : name) {
    if (c == '.') break;
    const int32_t byte = static_cast<signed char>(c);
    // Factor 11 keeps plain digit names in numeric order: "9" gives 9, "10" gives 1 * 11 + 0 = 11;
    // "02" and "2" tie at 2.
    key = key * 11u + static_cast<uint32_t>(byte - 48);
  }
  return static_cast<int32_t>(key);
}

std::vector<int32_t> OrderSelectedFiles(const std::vector<std::string>& paths) {
  std::vector<int32_t> keys(paths.size());
  for (size_t i = 0; i < paths.size(); ++i) keys[i] = fileOrderKey(paths[i]);
  std::vector<int32_t> order(paths.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int32_t a, int32_t b) {
    return keys[static_cast<size_t>(a)] < keys[static_cast<size_t>(b)];
  });
  return order;
}

Status joinFiles(const std::vector<std::string>& paths, std::string& joined, int64_t limit) {
  // front() needs a non-empty list; with no paths the loop is skipped and the result is empty.
  return guardAllocation("join", paths.empty() ? std::string_view() : paths.front(), [&] {
    std::string bytes;
    FileBytes part;
    for (int32_t index : OrderSelectedFiles(paths)) {
      const std::string& path = paths[static_cast<size_t>(index)];
      Status status = readFile(path, part, limit);
      if (!status.ok()) return status;
      // Subtracting cannot wrap for a limit of 0 or more, since this check keeps bytes within it.
      if (part.size() > static_cast<size_t>(limit) - bytes.size()) {
        return Status::Failure(StatusAction::Join, path, StatusReason::JoinTooLarge, limit);
      }
      bytes += part.view();
    }
    // Replaces what joined held, and only once every file is in.
    joined = std::move(bytes);
    return Status::Ok();
  });
}

}  // namespace nubara
